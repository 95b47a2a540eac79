// Seed packages for the reader's fuzz target, laid out by the tests' byte writer: one of each kind of
// record and of each way a name or its data can go.

#include "support/core/sis_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace sis_fixture;

namespace {

// A file record of kind 1 whose variants are replaced by one per text, each holding the text's
// bytes and an empty second member; only the other fields made by file() are kept.
Record multipleLanguages(std::u16string destination, std::vector<std::string> contents) {
    Record record = file(std::move(destination), "");
    record.kind = 1;
    record.variants.clear();
    for (auto& content : contents) record.variants.push_back({textBytes(content), std::nullopt});
    return record;
}

// One language and options 0x0001 unless given; the uncompressed seed passes 0x0009 instead.
Package packageOf(std::vector<Record> records, std::uint16_t languages = 1, std::uint16_t options = 0x0001) {
    Package package;
    package.languages = languages;
    package.options = options;
    package.records = std::move(records);
    return package;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    // A record with an empty destination and file type 1 that carries the text and a source path,
    // used by the names seed.
    Record textOnly = file(u"", "Shown while installing");
    textOnly.fileType = 1;
    textOnly.source = u"C:\\build\\readme.txt";
    // The only variant's stored bytes are replaced by plain text, giving the data seed a record
    // whose stored data is not what the builder made.
    Record badData = file(u"!:\\bad", "");
    badData.variants[0].stored = textBytes("no stream here");

    // Each pair names one seed file, name plus ".sis"; languages declares 3 languages to match its
    // three-variant record, names mixes a folder-like name, "..", and a control character, and
    // data adds two records with the same last name part.
    const std::vector<std::pair<std::string, Package>> seeds = {
        {"empty", packageOf({})},
        {"two_files", packageOf({file(u"!:\\system\\apps\\a\\a.app", "app bytes"), file(u"!:\\a.rsc", "rsc")})},
        {"uncompressed", packageOf({file(u"!:\\raw.txt", "stored as it is")}, 1, 0x0009)},
        {"languages", packageOf({stepOver(2, 2), multipleLanguages(u"!:\\m.txt", {"en", "fr", "de"})}, 3)},
        {"conditions", packageOf({stepOver(6), file(u"!:\\x", "x"), stepOver(3, 12), stepOver(4, 12), stepOver(5)})},
        {"names", packageOf({textOnly, file(u"!:\\dir\\", "skipped"), file(u"!:\\..", "refused"), file(u"\x0d", "c")})},
        {"data", packageOf({badData, file(u"!:\\same", "1"), file(u"!:\\other\\same", "2")})},
    };
    for (const auto& [name, package] : seeds) {
        // Each package is built to bytes and written in binary mode, so no line-end translation
        // changes them.
        const Bytes bytes = package.build().bytes;
        std::ofstream(std::filesystem::path(argv[1]) / (name + ".sis"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
