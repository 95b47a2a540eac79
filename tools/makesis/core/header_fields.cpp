/*
 * Works out two header fields from the records: the installation drive and the maximum installed
 * space. The drive is read from destinations in stored order. The space is summed in installation
 * order, with a stack of open IF chains so that each chain adds only its largest branch.
 */
#include "tools/makesis/core/header_fields.h"

#include <algorithm>
#include <limits>

namespace makesis {
namespace {

constexpr std::uint16_t severalDrives = u'!';

// Each variant counts, so a multi-language file adds the size of every language's source.
std::uint64_t spaceOf(const FileRecord& record) {
    std::uint64_t space = 0;
    for (const FileVariant& variant : record.variants) {
        switch (record.fileType) {
        case FileType::File:
        case FileType::Run: space += variant.originalLength; break;
        case FileType::Component: space += variant.componentSpace; break;
        default: break;
        }
    }
    return space;
}

// One open IF chain: the space before it, the largest branch so far and the branch being summed.
struct OpenChain {
    std::uint64_t before = 0;
    std::uint64_t largestBranch = 0;
};

}  // namespace

std::uint16_t installationDrive(const std::vector<const Record*>& storedOrder) {
    std::uint16_t drive = 0;
    for (const Record* record : storedOrder) {
        const auto* file = std::get_if<FileRecord>(record);
        if (!file || file->destination.empty()) continue;
        char16_t first = file->destination[0];
        if (drive == 0) {
            drive = first;
        } else if (drive != first) {
            drive = severalDrives;
        }
    }
    return drive;
}

// Expects each ELSEIF, ELSE and ENDIF to follow an open IF. Example: 10, IF, 5, ELSE, 7, ENDIF, 3
// pushes 10 at IF, records 5 at ELSE, and at ENDIF gives 10 + max(5, 7) = 17; the final 3 makes
// 20.
std::uint32_t maximumInstalledSpace(const std::vector<Record>& installationOrder) {
    std::vector<OpenChain> chains;
    std::uint64_t current = 0;  // the sequence being summed: the whole package or the current branch
    for (const Record& record : installationOrder) {
        if (const auto* file = std::get_if<FileRecord>(&record)) {
            current += spaceOf(*file);
            continue;
        }
        const auto* condition = std::get_if<ConditionRecord>(&record);
        if (!condition) continue;
        switch (condition->kind) {
        case ConditionKind::If:
            chains.push_back({current, 0});
            current = 0;
            break;
        case ConditionKind::ElseIf:
        case ConditionKind::Else:
            chains.back().largestBranch = std::max(chains.back().largestBranch, current);
            current = 0;
            break;
        case ConditionKind::EndIf:
            current = chains.back().before + std::max(chains.back().largestBranch, current);
            chains.pop_back();
            break;
        }
    }
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(current, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace makesis
