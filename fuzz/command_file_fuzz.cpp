// Any bytes as a bmconv command file: its words and the command they make end in a command or a
// reason, never in a crash; a command that is accepted names files and nothing else.

#include "fuzz/fuzz_require.h"
#include "tools/bmconv/core/command.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<bmconv::Token> words = bmconv::tokenizeCommandFile(std::span<const std::uint8_t>(data, size));
    for (const bmconv::Token& word : words) require(!word.text.empty() && word.line >= 1);
    bmconv::Failure failure;
    const std::optional<bmconv::Command> command = bmconv::parseCommand(words, failure);
    if (!command) {
        require(!failure.message.empty());
        return 0;
    }
    if (const auto* pack = std::get_if<bmconv::PackCommand>(&*command)) {
        require(!pack->target.empty() && !pack->sources.empty());
        for (const bmconv::BitmapSource& source : pack->sources) require(!source.name.empty());
    }
    return 0;
}
