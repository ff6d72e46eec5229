// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/PngPicture.h"

#include <QBuffer>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>
#include <vector>

namespace quorvane {
namespace {

constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t FilterNone = 0, FilterUp = 2;

void putBigEndian(QByteArray& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((v >> shift) & 0xff));
}

void putChunk(QByteArray& out, const char (&type)[5], const QByteArray& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* bytes = reinterpret_cast<const Bytef*>(out.constData() + start);
    putBigEndian(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

// The palette index of every pixel, or nothing when there are more than 256 colours.
struct Indexed {
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> pixels;
};

bool indexColours(const QImage& image, Indexed& into) {
    into.pixels.resize(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    std::size_t at = 0;
    QRgb last = 0;
    std::uint8_t lastIndex = 0;
    bool any = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x] | 0xff000000u;
            // Colours come in runs; the palette is searched only where one ends.
            if (!any || c != last) {
                const std::size_t index = static_cast<std::size_t>(
                    std::find(into.palette.begin(), into.palette.end(), c) - into.palette.begin());
                if (index == into.palette.size()) {
                    if (index == 256) return false;
                    into.palette.push_back(c);
                }
                lastIndex = static_cast<std::uint8_t>(index);
                last = c;
                any = true;
            }
            into.pixels[at++] = lastIndex;
        }
    }
    return true;
}

int bitDepth(std::size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// Deflates rows as they come into a raw deflate stream: one part of the picture's data,
// to be joined with the parts before and after it.
class PartCompressor {
public:
    explicit PartCompressor(bool large) {
        // A large picture is mostly repeated rows: run-length matching finds them as well,
        // many times faster. A screen at its own size: level 6, measured at the speed of
        // level 1 on the screens' pictures and within a seventh of level 9's size, where
        // level 9 takes three times as long.
        ok_ = deflateInit2(&z_, large ? 1 : 6, Z_DEFLATED, -15, 9, large ? Z_RLE : Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~PartCompressor() { deflateEnd(&z_); }
    PartCompressor(const PartCompressor&) = delete;
    PartCompressor& operator=(const PartCompressor&) = delete;

    void add(const std::vector<std::uint8_t>& row) { run(row.data(), row.size(), Z_NO_FLUSH); }
    // The part's stream: the last part ends the data, the others end on a byte boundary
    // without ending it, so that the parts can simply be joined.
    QByteArray finish(bool last) {
        run(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH);
        out_.resize(used_);
        return ok_ ? out_ : QByteArray();
    }

private:
    void run(const std::uint8_t* data, std::size_t size, int flush) {
        if (!ok_) return;
        z_.next_in = const_cast<Bytef*>(data);
        z_.avail_in = static_cast<uInt>(size);
        for (;;) {
            if (out_.size() - used_ < (1 << 16)) out_.resize(std::max<qsizetype>(2 * out_.size(), 1 << 17));
            z_.next_out = reinterpret_cast<Bytef*>(out_.data() + used_);
            z_.avail_out = static_cast<uInt>(out_.size() - used_);
            const int result = deflate(&z_, flush);
            used_ = out_.size() - z_.avail_out;
            if (result == Z_STREAM_END) return;
            if (result != Z_OK && result != Z_BUF_ERROR) {
                ok_ = false;
                return;
            }
            if (flush != Z_FINISH && z_.avail_in == 0 && z_.avail_out > 0) return;
        }
    }

    z_stream z_{};
    bool ok_ = false;
    QByteArray out_;
    qsizetype used_ = 0;
};

// The rows of the enlarged picture, filtered and packed, as PNG stores them.
struct PackedRows {
    const Indexed& indexed;
    std::size_t sourceWidth;
    int scale;
    int depth;
    std::size_t rowBytes;

    // Source rows first..end-1: each once as it is, then scale - 1 times "as above".
    struct Part {
        QByteArray deflated;
        uLong adler = 1;  // of the uncompressed part
        uLong length = 0;
    };
    Part compress(int first, int end, bool large, bool last) const {
        Part part;
        PartCompressor compressor(large);
        std::vector<std::uint8_t> row(rowBytes + 1);
        std::vector<std::uint8_t> sameAsAbove(rowBytes + 1, 0);
        sameAsAbove[0] = FilterUp;
        const uLong sameAdler = adler32(1, sameAsAbove.data(), static_cast<uInt>(sameAsAbove.size()));
        for (int y = first; y < end; ++y) {
            std::fill(row.begin(), row.end(), 0);
            row[0] = FilterNone;
            const std::uint8_t* source = indexed.pixels.data() + static_cast<std::size_t>(y) * sourceWidth;
            // Pixels are packed from the high bits of each byte down.
            std::size_t bit = 0;
            for (std::size_t x = 0; x < sourceWidth; ++x) {
                for (int k = 0; k < scale; ++k, bit += static_cast<std::size_t>(depth)) {
                    row[1 + bit / 8] |= static_cast<std::uint8_t>(source[x] << (8 - depth - static_cast<int>(bit % 8)));
                }
            }
            compressor.add(row);
            part.adler = adler32(part.adler, row.data(), static_cast<uInt>(row.size()));
            for (int k = 1; k < scale; ++k) {
                compressor.add(sameAsAbove);
                part.adler = adler32_combine(part.adler, sameAdler, static_cast<z_off_t>(sameAsAbove.size()));
            }
            part.length += static_cast<uLong>(row.size()) * static_cast<uLong>(scale);
        }
        part.deflated = compressor.finish(last);
        return part;
    }
};

// The zlib stream of the picture's rows. A large picture is compressed in a fixed number
// of parts at once, joined as one stream; the parts do not depend on the machine, so
// neither does the file.
QByteArray compressedRows(const PackedRows& rows, int sourceHeight) {
    const bool large = rows.rowBytes * static_cast<std::size_t>(sourceHeight * rows.scale) > (1u << 20);
    const int parts = large ? std::min(8, sourceHeight) : 1;
    std::vector<PackedRows::Part> done(static_cast<std::size_t>(parts));
    {
        std::vector<std::jthread> workers;
        for (int i = 0; i < parts; ++i) {
            const int first = sourceHeight * i / parts, end = sourceHeight * (i + 1) / parts;
            auto work = [&rows, &done, i, first, end, large, last = i == parts - 1] {
                done[static_cast<std::size_t>(i)] = rows.compress(first, end, large, last);
            };
            if (parts == 1) {
                work();
            } else {
                workers.emplace_back(work);
            }
        }
    }
    // The zlib header (deflate with a 32 KB window; the check makes it a multiple of 31),
    // the parts, and the Adler-32 of the whole.
    QByteArray stream("\x78\x01", 2);
    uLong adler = 1;
    for (const PackedRows::Part& part : done) {
        if (part.deflated.isEmpty()) return {};
        stream.append(part.deflated);
        adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.length));
    }
    putBigEndian(stream, static_cast<std::uint32_t>(adler));
    return stream;
}

QByteArray fullColourPng(const QImage& image, int scale) {
    const QImage large = scale == 1 ? image : image.scaled(image.size() * scale, Qt::IgnoreAspectRatio,
                                                           Qt::FastTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    return large.save(&buffer, "PNG") ? png : QByteArray();
}

}  // namespace

QByteArray pngPicture(const QImage& image, int scale) {
    Indexed indexed;
    if (!indexColours(image, indexed)) return fullColourPng(image, scale);

    const int depth = bitDepth(indexed.palette.size());
    const std::size_t sourceWidth = static_cast<std::size_t>(image.width());
    const std::uint32_t width = static_cast<std::uint32_t>(image.width() * scale);
    const std::uint32_t height = static_cast<std::uint32_t>(image.height() * scale);
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 7) / 8;

    const PackedRows rows{indexed, sourceWidth, scale, depth, rowBytes};
    const QByteArray data = compressedRows(rows, image.height());
    if (data.isEmpty()) return {};

    QByteArray header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    // Bit depth, colour type 3 (palette), deflate, adaptive filtering, no interlace.
    header.append(static_cast<char>(depth)).append(char(3)).append(char(0)).append(char(0)).append(char(0));
    QByteArray palette;
    for (QRgb c : indexed.palette) {
        palette.append(static_cast<char>(qRed(c))).append(static_cast<char>(qGreen(c))).append(static_cast<char>(qBlue(c)));
    }

    QByteArray png(reinterpret_cast<const char*>(Signature.data()), Signature.size());
    putChunk(png, "IHDR", header);
    putChunk(png, "PLTE", palette);
    putChunk(png, "IDAT", data);
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace quorvane
