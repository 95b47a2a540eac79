#include "pakvue/core/extract_target.h"

#include "pakvue/core/safe_file_name.h"

namespace pakvue {
namespace {

// Cuts UTF-8 text after `count` characters, never inside one.
std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

std::vector<std::string_view> splitAtBackslashes(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find('\\'); end != std::string_view::npos; end = text.find('\\', start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}


}  // namespace

std::string relativePart(std::string_view itemText) {
    const auto firstBackslash = itemText.find('\\');
    const std::string_view rest =
        firstBackslash == std::string_view::npos ? itemText : itemText.substr(firstBackslash + 1);
    return std::string(firstCharacters(rest, MaxRelativePartLength));
}

std::optional<ExtractTarget> extractTargetOf(std::string_view itemText) {
    const std::string relative = relativePart(itemText);
    const auto components = splitAtBackslashes(relative);
    // A leading backslash makes the rest absolute; a trailing one leaves no file name.
    if (components.front().empty() || components.back().empty()) {
        return std::nullopt;
    }
    ExtractTarget target;
    for (const std::string_view component : components) {
        // Doubled backslashes leave empty components; any other must name an entry of its own folder.
        if (!component.empty() && !isSafeFileName(component)) {
            return std::nullopt;
        }
        // Doubled backslashes stand for one, as the system reads them.
        if (!component.empty()) {
            target.folders.emplace_back(component);
        }
    }
    target.fileName = std::move(target.folders.back());
    target.folders.pop_back();
    return target;
}

}  // namespace pakvue
