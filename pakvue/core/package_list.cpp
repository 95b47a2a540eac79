/*
 * Holds the list items and applies the window's edits to them by index. An index out of range
 * throws std::out_of_range.
 */
#include "pakvue/core/package_list.h"

#include "platform/core/letter_case.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace pakvue {

void PackageList::showOpened(std::vector<PkgListItem> files) {
    // The list shows the package order reversed: the last package file comes first.
    items_.assign(std::make_move_iterator(files.rbegin()), std::make_move_iterator(files.rend()));
}

void PackageList::rename(std::size_t index, std::string text, std::string copyName) {
    PkgListItem& item = items_.at(index);
    item.text = std::move(text);
    item.copyName = std::move(copyName);
}

void PackageList::remove(std::size_t index) {
    if (index >= items_.size()) throw std::out_of_range("no such list item");
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void PackageList::swap(std::size_t index, std::size_t neighbour) { std::swap(items_.at(index), items_.at(neighbour)); }

void PackageList::setOption(std::size_t index, std::uint32_t option) {
    TFileEntry& entry = items_.at(index).entry;
    // Only the low four bits change, so the run flag in the second byte stays.
    entry.Details = withOption(entry.Details, option);
}

bool PackageList::hasCopyNamed(std::string_view name) const {
    // Copy names are compared without regard to letter case, so "A.TXT" matches "a.txt".
    return std::any_of(items_.begin(), items_.end(),
                       [name](const PkgListItem& item) { return platform::sameIgnoringCase(item.copyName, name); });
}

}  // namespace pakvue
