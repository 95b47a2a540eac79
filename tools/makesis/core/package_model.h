#pragma once
// A package as its description gives it, in the description's own order (installation order, and
// per-language lists in the order of the "&" line). The writer turns it into the stored order.

#include "tools/makesis/core/sis_format.h"
#include "tools/makesis/core/utf16.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace makesis {

using sis::FileType;

// One source of a file line: one per language in a multi-language line.
struct FileVariant {
    Text source;                       // as written in the description
    std::filesystem::path path;        // the file found for it (filled by locating)
    std::uint64_t storedLength = 0;    // the data's length in the package (filled by writing)
    std::uint32_t originalLength = 0;  // installed size
    std::uint32_t componentSpace = 0;  // an embedded package's own maximum installed space
};

struct FileRecord {
    int line = 0;
    bool multiLanguage = false;
    FileType fileType = FileType::File;
    std::uint32_t details = 0;
    Text destination;  // as it goes into the package
    std::string mime;  // 8-bit
    std::vector<FileVariant> variants;
};

struct OptionsRecord {
    int line = 0;
    std::vector<std::vector<Text>> captions;  // per option, one caption per language
};

enum class ExpressionNode : std::uint32_t {
    Equal = 0, NotEqual = 1, Greater = 2, Less = 3, GreaterOrEqual = 4, LessOrEqual = 5,
    And = 6, Or = 7, Exists = 8, DeviceCapability = 9, ApplicationCapability = 10, Not = 11,
    String = 12, Attribute = 13, Number = 14,
};

struct Expression {
    ExpressionNode node = ExpressionNode::Number;
    std::vector<Expression> operands;
    std::int32_t value = 0;  // an attribute's id or a number
    Text string;
};

enum class ConditionKind : std::uint32_t { If = 3, ElseIf = 4, Else = 5, EndIf = 6 };

struct ConditionRecord {
    int line = 0;
    ConditionKind kind = ConditionKind::If;
    Expression expression;  // IF and ELSEIF only
};

using Record = std::variant<FileRecord, OptionsRecord, ConditionRecord>;

struct Requisite {
    std::uint32_t uid = 0;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint32_t variant = 0;
    std::vector<Text> names;
};

struct Capability {
    std::int32_t key = 0;
    std::int32_t value = 0;
};

// The package types; the option flags are sis_format.h's.
enum class PackageType : std::uint16_t { App = 0, System = 1, Option = 2, Config = 3, Patch = 4, Upgrade = 5 };

struct PackageDescription {
    std::vector<std::uint16_t> languages;
    std::vector<Text> names;
    int headerLine = 0;
    std::uint32_t uid = 0;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint32_t build = 0;
    std::uint16_t flags = sis::kOptionUnicode;
    PackageType type = PackageType::App;
    std::vector<Requisite> requisites;
    std::vector<Capability> capabilities;
    std::vector<Record> records;
};

}  // namespace makesis
