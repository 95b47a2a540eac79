#include "codepage.h"

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#include <mutex>
#include <optional>

namespace platform {
namespace {

constexpr std::string_view kUtf8 = "UTF-8";
constexpr char kNoPlace = '?';

std::mutex& codePageMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& chosenCodePage() {
    static std::string name;
    return name;
}

// The character set of the user's locale, read without changing the process's own locale.
std::string localeCodePage() {
    locale_t userLocale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (userLocale == static_cast<locale_t>(nullptr)) return std::string(kUtf8);
    std::string codeset = ::nl_langinfo_l(CODESET, userLocale);
    ::freelocale(userLocale);
    // The C/POSIX locale names plain ASCII; files written there are taken as UTF-8.
    if (codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || codeset == "US-ASCII") {
        return std::string(kUtf8);
    }
    return codeset;
}

// Length of the whole UTF-8 sequence at the start of `text`; 1 for a byte that starts none, so a broken
// sequence costs one "?" per byte and never swallows the character after it.
std::size_t utf8SequenceLength(std::string_view text) {
    auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

// One conversion direction, opened once per thread and code page.
class Converter {
public:
    Converter(const std::string& to, const std::string& from) : handle_(::iconv_open(to.c_str(), from.c_str())) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() {
        if (usable()) ::iconv_close(handle_);
    }
    bool usable() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole text; a character that cannot be converted (or a broken sequence) becomes "?".
    std::string convert(std::string_view text, bool fromUtf8) {
        ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string result;
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char buffer[1024];
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            std::size_t status = ::iconv(handle_, &in, &inLeft, &out, &outLeft);
            int problem = status == static_cast<std::size_t>(-1) ? errno : 0;
            result.append(buffer, static_cast<std::size_t>(out - buffer));
            if (problem == 0 || problem == E2BIG) continue;
            result.push_back(kNoPlace);
            if (problem == EINVAL) break;
            std::size_t skip = fromUtf8 ? utf8SequenceLength(std::string_view(in, inLeft)) : 1;
            in += skip;
            inLeft -= skip;
        }
        return result;
    }

private:
    iconv_t handle_;
};

struct ConverterPair {
    std::string codePage;
    Converter toAnsi;
    Converter fromAnsi;

    explicit ConverterPair(const std::string& name)
        : codePage(name), toAnsi(name, std::string(kUtf8)), fromAnsi(std::string(kUtf8), name) {}
};

ConverterPair& converters() {
    thread_local std::optional<ConverterPair> pair;
    std::string current = ansiCodePage();
    if (!pair || pair->codePage != current) pair.emplace(current);
    return *pair;
}

void appendUtf8(std::string& text, char32_t code) {
    auto byte = [&](char32_t value) { text.push_back(static_cast<char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// glibc's newlocale never frees the search path it makes from LOCPATH (a few bytes, once per reading of
// the locale's code page); the leak checker is told it is glibc's, not ours, and says nothing of it, as
// a tool's standard error is what its caller shows. Every program that reads the code page links this.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

std::string ansiCodePage() {
    std::lock_guard lock(codePageMutex());
    if (chosenCodePage().empty()) chosenCodePage() = localeCodePage();
    return chosenCodePage();
}

void setAnsiCodePage(std::string iconvName) {
    std::lock_guard lock(codePageMutex());
    chosenCodePage() = std::move(iconvName);
}

std::string toAnsi(std::string_view utf8) {
    Converter& converter = converters().toAnsi;
    if (!converter.usable()) return std::string(utf8);
    return converter.convert(utf8, true);
}

std::string fromAnsi(std::string_view bytes) {
    Converter& converter = converters().fromAnsi;
    if (!converter.usable()) return std::string(bytes);
    return converter.convert(bytes, false);
}

std::string ansiTextOfUnit(char16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) return std::string(1, kNoPlace);
    std::string utf8;
    appendUtf8(utf8, unit);
    return fromAnsi(toAnsi(utf8));
}

}  // namespace platform
