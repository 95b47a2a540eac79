/*
 * Turns an INI file's raw bytes into text plus the mark it began with, and back again. Decoding
 * drops the mark, turns UTF-16 into UTF-8 and keeps any other bytes as they are. Encoding puts the
 * same kind of mark back in front and, for UTF-16, converts back in the recorded byte order.
 * toIniText and fromIniText convert names and values only for a file with no mark, whose text is
 * in the ANSI code page.
 */
#include "ini_file_text.h"

#include "codepage.h"

namespace platform {
namespace {

constexpr char16_t kByteOrderMark = u'\uFEFF';

std::string_view asChars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

IniFileText decodeIniFile(std::span<const std::uint8_t> bytes) {
    const TextMark mark = markOf(bytes);
    if (isUtf16(mark)) {
        const std::u16string units = utf16Units(bytes, mark == TextMark::Utf16Be);
        // The first UTF-16 unit is skipped so the mark does not become text; encodeIniFile puts
        // kByteOrderMark back in front.
        return {mark, utf8FromUtf16(std::u16string_view(units).substr(1))};
    }
    // Cuts as many leading bytes as the mark takes up, and keeps the rest byte for byte without
    // any conversion.
    return {mark, std::string(asChars(bytes.subspan(markBytes(mark).size())))};
}

std::vector<std::uint8_t> encodeIniFile(const IniFileText& file) {
    if (isUtf16(file.mark))
        return utf16Bytes(kByteOrderMark + utf16FromUtf8(file.text), file.mark == TextMark::Utf16Be);
    const std::span<const std::uint8_t> mark = markBytes(file.mark);
    std::vector<std::uint8_t> bytes(mark.begin(), mark.end());
    bytes.insert(bytes.end(), file.text.begin(), file.text.end());
    return bytes;
}

std::string toIniText(TextMark mark, std::string_view utf8) {
    return mark == TextMark::None ? toAnsi(utf8) : std::string(utf8);
}

std::string fromIniText(TextMark mark, std::string_view text) {
    return mark == TextMark::None ? fromAnsi(text) : std::string(text);
}

}  // namespace platform
