// File data is deflated as it is read; the stream must be the very one zlib makes of the whole file at
// its default level, so that packages come out the same whatever the read pieces.

#include "makesis_folder.h"
#include "package_checker.h"
#include "tools/makesis/core/compression.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The fixed seed 7 gives the same text on every run. The last word is cut off by resize so the
// size is exact.
Bytes textLike(std::size_t size) {
    static const char* const words[] = {"theme ", "bitmap ", "0x1000 ", "phone\r\n", "install ", "a ", "zz "};
    std::mt19937 random(7);
    Bytes data;
    while (data.size() < size) {
        const char* word = words[random() % std::size(words)];
        data.insert(data.end(), word, word + std::char_traits<char>::length(word));
    }
    data.resize(size);
    return data;
}

// compressBound sizes the buffer for the worst case, so compress2 cannot run out of room. The
// vector is then shrunk to the stream's real length.
Bytes zlibOfWhole(const Bytes& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes stream(size);
    EXPECT_EQ(compress2(stream.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION), Z_OK);
    stream.resize(size);
    return stream;
}

TEST(ZlibStream, givesTheSameBytesWhateverThePieces) {
    Bytes data = textLike(3'000'000);
    Bytes expected = zlibOfWhole(data);
    // 997 cuts at uneven places, 65536 and 1 MiB at powers of two, and data.size() hands
    // everything over at once. Every split must give the same stream as zlib of the whole.
    for (std::size_t pieceSize : {std::size_t{997}, std::size_t{65536}, std::size_t{1} << 20, data.size()}) {
        makesis::ZlibStream stream;
        for (std::size_t at = 0; at < data.size(); at += pieceSize)
            stream.add(std::span<const std::uint8_t>(data).subspan(at, std::min(pieceSize, data.size() - at)));
        EXPECT_EQ(stream.finish(), expected) << "pieces of " << pieceSize;
    }
    // An empty input must give zlib's complete stream for nothing, not an empty vector.
    EXPECT_EQ(makesis::zlibCompress({}), zlibOfWhole({}));
}

TEST(ZlibStream, largeFileInAPackageIsZlibOfTheWholeFile) {
    MakesisFolder folder;
    Bytes data = textLike(3'500'000);
    folder.writeBytes("big.dat", data);
    folder.write("big.pkg", "#{\"Big\"},(1),1,0,0\n\"big.dat\"-\"!:\\big.dat\"\n");
    ASSERT_EQ(folder.run({"big.pkg"}).exitCode, 0);
    Bytes package = folder.read("big.SIS");
    checker::Package inspected = checker::inspect(package);
    ASSERT_TRUE(inspected.problems.empty()) << checker::dump(inspected, true);
    const auto& file = std::get<checker::FileEntry>(inspected.entries.at(0));
    // Cuts the stored bytes out of the package at the record's data pointer and stored length,
    // then compares them with zlib of the whole file.
    Bytes stored(package.begin() + file.dataPointers[0], package.begin() + file.dataPointers[0] + file.storedLengths[0]);
    EXPECT_EQ(stored, zlibOfWhole(data));
    EXPECT_EQ(file.originalLengths[0], data.size());
}

}  // namespace
