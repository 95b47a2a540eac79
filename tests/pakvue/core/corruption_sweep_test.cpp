// Every package fixture and every real package, opened again and again with 1% of its bytes damaged
// (fixed seeds): no crash, no hang, nothing written outside the temporary folder, and every open whose
// damage changed a compressed file's stream reports it (a red "Error" text or a box).
// PAKVUE_SWEEP_ROUNDS and PAKVUE_SWEEP_SEED run it longer or otherwise (tests/pakvue/run_sweep).

#include "open_fixture.h"
#include "support/core/sis_fixture.h"

#include "pakvue/core/open_package.h"
#include "pakvue/core/safe_file_name.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace sis_fixture;
using open_fixture::contentOf;
using open_fixture::OpenTest;

constexpr unsigned kRoundsInCi = 24;
constexpr unsigned kSecondsBeforeAHang = 120;

unsigned fromEnvironment(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

struct Corpus {
    std::string name;
    Bytes bytes;
};

std::vector<Corpus> packageFixtures() {
    Package plain;
    plain.records = {file(u"!:\\system\\apps\\Demo\\Demo.app", std::string(3000, 'a')),
                     file(u"!:\\system\\apps\\Demo\\Demo.rsc", "resource"), file(u"", "Read me first")};
    Package languages;
    languages.languages = 3;
    Record multiple = file(u"!:\\m.txt", "en");
    multiple.kind = 1;
    multiple.variants = {{textBytes("en"), std::nullopt}, {textBytes("fr"), std::nullopt}, {textBytes("de"), std::nullopt}};
    languages.records = {stepOver(2, 2), multiple, stepOver(3, 8), file(u"!:\\after.txt", std::string(500, 'z'))};
    Package uncompressed;
    uncompressed.options = 0x0009;
    uncompressed.records = {file(u"!:\\raw.bin", "stored as it stands"), file(u"!:\\raw2.bin", "and this")};
    return {{"plain", plain.build().bytes}, {"languages", languages.build().bytes}, {"uncompressed", uncompressed.build().bytes}};
}

std::vector<Corpus> realPackages() {
    std::vector<Corpus> found;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(REAL_FIXTURES_DIR) / "sis"))
        if (entry.is_regular_file() && entry.path().extension() == ".sis") {
            const std::string content = contentOf(entry.path());
            found.push_back({entry.path().filename().string(), Bytes(content.begin(), content.end())});
        }
    return found;
}

struct Stream {
    std::size_t begin = 0, end = 0;
    std::uint32_t inflatedLength = 0;
};

// The compressed streams the package lists.
std::vector<Stream> streamsOf(const Bytes& package) {
    std::vector<Stream> streams;
    if (auto contents = pakvue::readPackage(package))
        for (const auto& listed : contents->files)
            if (!listed.storedUncompressed && listed.dataLength > 0)
                streams.push_back({listed.dataOffset, std::size_t{listed.dataOffset} + listed.dataLength, listed.inflatedLength});
    return streams;
}

// What zlib alone makes of a stream; nothing when it fails.
std::optional<Bytes> inflatedAlone(const Bytes& package, const Stream& stream) {
    Bytes out(stream.inflatedLength + 1);
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, package.data() + stream.begin, static_cast<uLong>(stream.end - stream.begin)) != Z_OK)
        return std::nullopt;
    out.resize(size);
    return out;
}

// A damaged stream may go unnoticed only when it still inflates to exactly what the undamaged one did
// (a changed compression-level hint, padding bits after the last block).
bool damageIsHarmless(const Bytes& original, const Bytes& damaged, const Stream& stream) {
    const auto now = inflatedAlone(damaged, stream);
    return now && now->size() == stream.inflatedLength && now == inflatedAlone(original, stream);
}

class CorruptionSweep : public OpenTest {};

TEST_F(CorruptionSweep, damagedPackagesNeverCrashHangOrWriteOutsideAndReportDamagedStreams) {
    std::vector<Corpus> corpus = packageFixtures();
    const std::vector<Corpus> real = realPackages();
    ASSERT_GE(real.size(), 4u);
    corpus.insert(corpus.end(), real.begin(), real.end());
    const unsigned rounds = fromEnvironment("PAKVUE_SWEEP_ROUNDS", kRoundsInCi);
    const unsigned seed = fromEnvironment("PAKVUE_SWEEP_SEED", 1);
    const fs::path package = root() / "damaged.sis";
    ::alarm(kSecondsBeforeAHang + rounds / 10);

    for (std::size_t index = 0; index < corpus.size(); ++index) {
        const Corpus& original = corpus[index];
        for (unsigned round = 0; round < rounds; ++round) {
            std::mt19937 random(seed * 1000003u + static_cast<unsigned>(index) * 7919u + round);
            Bytes damaged = original.bytes;
            const std::size_t count = std::max<std::size_t>(1, damaged.size() / 100);
            std::vector<std::size_t> positions;
            for (std::size_t n = 0; n < count; ++n) {
                positions.push_back(random() % damaged.size());
                damaged[positions.back()] ^= static_cast<std::uint8_t>(1 + random() % 255);
            }
            // A stream the damaged package still lists, changed by the damage: inflating it must fail.
            bool streamDamaged = false;
            for (const Stream& stream : streamsOf(damaged))
                for (std::size_t at : positions)
                    streamDamaged = streamDamaged || (at >= stream.begin && at < stream.end &&
                                                      !damageIsHarmless(original.bytes, damaged, stream));
            std::ofstream(package, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
            const auto before = open_fixture::listingBesides(root(), {"TEMP"});

            const pakvue::OpenedPackage opened = pakvue::openPackage(root(), package);

            SCOPED_TRACE(original.name + " round " + std::to_string(round));
            EXPECT_EQ(open_fixture::listingBesides(root(), {"TEMP"}), before);
            const bool boxed = opened.folderFailure || opened.readFailure || opened.wrongFormat || opened.stop;
            const bool reported = std::any_of(opened.reports.begin(), opened.reports.end(),
                                              [](const std::string& text) { return text.starts_with("Error"); });
            // Every report begins with "Error", so whichever the status shows last is drawn red.
            if (streamDamaged) {
                EXPECT_TRUE(boxed || reported);
            }
            for (const auto& listed : opened.files) EXPECT_TRUE(pakvue::isSafeFileName(listed.copyName)) << listed.copyName;
        }
    }
    ::alarm(0);
}

}  // namespace
