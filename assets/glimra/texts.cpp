/*
 * Embeds the help text and the about banner files into read-only data when the file is assembled,
 * and hands each one out as a string. Trailing line breaks are dropped and every line ending
 * becomes CR LF.
 */
#include "assets/glimra/glimra_assets.h"

#include <cstddef>
#include <string_view>

__asm__(".section .rodata\n"
        "glimra_help_text_begin:\n.incbin \"" GLIMRA_HELP_TEXT_FILE "\"\nglimra_help_text_end:\n"
        "glimra_about_banner_begin:\n.incbin \"" GLIMRA_ABOUT_BANNER_FILE "\"\nglimra_about_banner_end:\n"
        ".previous\n");
extern "C" const char glimra_help_text_begin[];
extern "C" const char glimra_help_text_end[];
extern "C" const char glimra_about_banner_begin[];
extern "C" const char glimra_about_banner_end[];

namespace glimra::assets {
namespace {

// The files keep one line per line as editors write them; the window shows lines separated by CR LF.
std::string withCrLf(const char* begin, const char* end) {
    std::string_view text(begin, static_cast<std::size_t>(end - begin));
    // Trailing breaks are stripped first, so the result never ends with a line break, whichever
    // ending the file used.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    std::string result;
    for (const char c : text) {
        // Every CR is dropped and every LF becomes CR LF, so both "a\nb" and "a\r\nb" give
        // "a\r\nb".
        if (c == '\r') {
            continue;
        }
        if (c == '\n') {
            result += '\r';
        }
        result += c;
    }
    return result;
}

}  // namespace

std::string helpText() { return withCrLf(glimra_help_text_begin, glimra_help_text_end); }

std::string aboutBanner() { return withCrLf(glimra_about_banner_begin, glimra_about_banner_end); }

}  // namespace glimra::assets
