#pragma once
// The package's file list, top to bottom as the window's list box shows it: each item's text, the entry
// of its record and the name of its temporary copy, kept together so they never drift apart. The list
// box is a view of it; the temporary copies themselves are file_list_copies.h's.

#include "pakvue/core/file_entry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pakvue {

struct PkgListItem {
    std::string text;  // an install path or a bare name (UTF-8)
    TFileEntry entry;
    std::string copyName;  // its copy in the temporary folder

    friend bool operator==(const PkgListItem&, const PkgListItem&) = default;
};

class PackageList {
public:
    std::size_t size() const { return items_.size(); }
    const PkgListItem& item(std::size_t index) const { return items_.at(index); }
    const std::vector<PkgListItem>& items() const { return items_; }

    // Every index below is one of an item (below size()); any other throws std::out_of_range.

    void clear() { items_.clear(); }
    // An open: the list becomes its files, given in package order. Each goes on top of the ones before
    // it, so the package's first file ends at the bottom.
    void showOpened(std::vector<PkgListItem> files);
    // Add: at the bottom.
    void add(PkgListItem item) { items_.push_back(std::move(item)); }
    // Edit: the new text, and the copy that now holds the item's bytes.
    void rename(std::size_t index, std::string text, std::string copyName);
    // Delete.
    void remove(std::size_t index);
    // Move up and Move down: the item trades places with its neighbour, each with its entry and copy.
    void swap(std::size_t index, std::size_t neighbour);

    // The details lists.
    void setLineType(std::size_t index, std::uint32_t lineType) { items_.at(index).entry.LineType = lineType; }
    void setFileType(std::size_t index, FileType fileType) { items_.at(index).entry.FileType = fileType; }
    void setOption(std::size_t index, std::uint32_t option);

    // Whether an item's copy already has this name, letters compared without case.
    bool hasCopyNamed(std::string_view name) const;

private:
    std::vector<PkgListItem> items_;
};

}  // namespace pakvue
