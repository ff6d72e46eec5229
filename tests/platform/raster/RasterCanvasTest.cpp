// SPDX-License-Identifier: GPL-2.0-or-later
// Pixel rules of the image canvas. Every expectation below is worked out by hand from the
// drawing rules: end points left out, square stamps for wide pens, every other dot for the
// dotted pen, rectangles covering left..right-1 × top..bottom-1.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/Primitives.h"
#include "platform/raster/RasterCanvas.h"

namespace quorvane {
namespace {

constexpr int Size = 48;
constexpr QRgb Paper = qRgb(10, 20, 30);
constexpr Colour Red{255, 0, 0};
constexpr Colour Blue{0, 0, 255};
constexpr Colour Yellow{255, 255, 0};

QRgb rgb(Colour c) { return qRgb(c.r, c.g, c.b); }

using Pixels = std::set<std::pair<int, int>>;  // (x, y)

QImage paper(int width = Size, int height = Size) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Paper);
    return image;
}

// Columns x0..x1 and rows y0..y1, both inclusive.
Pixels block(int x0, int x1, int y0, int y1) {
    Pixels out;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) out.insert({x, y});
    }
    return out;
}

Pixels minus(Pixels a, const Pixels& b) {
    for (const auto& p : b) a.erase(p);
    return a;
}

Pixels pixelsOf(const QImage& image, QRgb colour) {
    Pixels out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) out.insert({x, y});
        }
    }
    return out;
}

Pixels changed(const QImage& image) {
    return minus(block(0, image.width() - 1, 0, image.height() - 1), pixelsOf(image, Paper));
}

void withPen(Canvas& dc, PenStyle style, int width, Colour colour, void (*draw)(Canvas&)) {
    const ObjectHandle pen = dc.createPen(style, width, colour);
    const ObjectHandle old = dc.selectObject(pen);
    draw(dc);
    dc.selectObject(old);
    dc.deleteObject(pen);
}

void line(Canvas& dc, Point from, Point to, PenStyle style, int width, Colour colour) {
    const ObjectHandle pen = dc.createPen(style, width, colour);
    const ObjectHandle old = dc.selectObject(pen);
    dc.moveTo(from.x, from.y);
    dc.lineTo(to.x, to.y);
    dc.selectObject(old);
    dc.deleteObject(pen);
}

void box(Canvas& dc, int l, int t, int r, int b, PenStyle style, int width, Colour pen, Colour fill) {
    const ObjectHandle p = dc.createPen(style, width, pen);
    const ObjectHandle f = dc.createSolidBrush(fill);
    const ObjectHandle oldPen = dc.selectObject(p);
    const ObjectHandle oldBrush = dc.selectObject(f);
    dc.rectangle(l, t, r, b);
    dc.selectObject(oldPen);
    dc.selectObject(oldBrush);
    dc.deleteObject(p);
    dc.deleteObject(f);
}

struct LineCase {
    const char* name;
    Point from;
    Point to;
    int width;
    Pixels expected;
};

class Lines : public testing::TestWithParam<LineCase> {};

TEST_P(Lines, LightExactlyTheExpectedPixels) {
    const LineCase& c = GetParam();
    QImage image = paper();
    RasterCanvas dc(image);
    line(dc, c.from, c.to, PenStyle::Solid, c.width, Red);
    EXPECT_EQ(pixelsOf(image, rgb(Red)), c.expected);
    EXPECT_EQ(changed(image), c.expected);
}

// Ties on a diagonal go as if drawn from the end with the lower major coordinate, keeping
// the minor coordinate of that end: (0,0)->(4,2) passes (1, 0.5) and (3, 1.5) and takes
// (1,0) and (3,1).
INSTANTIATE_TEST_SUITE_P(
    Thin, Lines,
    testing::Values(
        LineCase{"Right", {5, 5}, {9, 5}, 1, {{5, 5}, {6, 5}, {7, 5}, {8, 5}}},
        LineCase{"Left", {9, 5}, {5, 5}, 1, {{9, 5}, {8, 5}, {7, 5}, {6, 5}}},
        LineCase{"Up", {3, 10}, {3, 6}, 1, {{3, 10}, {3, 9}, {3, 8}, {3, 7}}},
        LineCase{"Down", {3, 6}, {3, 10}, 1, {{3, 6}, {3, 7}, {3, 8}, {3, 9}}},
        LineCase{"OneStep", {5, 5}, {6, 5}, 1, {{5, 5}}},
        LineCase{"Empty", {5, 5}, {5, 5}, 1, {}},
        LineCase{"Diagonal", {0, 0}, {4, 2}, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        LineCase{"DiagonalBack", {4, 2}, {0, 0}, 1, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        LineCase{"Rising", {0, 4}, {6, 1}, 1, {{0, 4}, {1, 4}, {2, 3}, {3, 3}, {4, 2}, {5, 2}}},
        LineCase{"Steep", {0, 0}, {2, 5}, 1, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        LineCase{"FortyFive", {2, 2}, {6, 6}, 1, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Stamps cover -(w-1)/2 .. w/2 around each point.
INSTANTIATE_TEST_SUITE_P(
    Wide, Lines,
    testing::Values(
        // Points (10,20) up to (10,11), each ±1: rows 10..21.
        LineCase{"Width3Up", {10, 20}, {10, 10}, 3, block(9, 11, 10, 21)},
        // Points x = 10..13, offsets 0..1.
        LineCase{"Width2Right", {10, 10}, {14, 10}, 2, block(10, 14, 10, 11)},
        // Points x = 10..12, offsets -1..2.
        LineCase{"Width4Right", {10, 10}, {13, 10}, 4, block(9, 14, 9, 12)},
        // The single point (20,20), offsets -2..2.
        LineCase{"Width5OneStep", {20, 20}, {21, 20}, 5, block(18, 22, 18, 22)},
        LineCase{"Width3Empty", {20, 20}, {20, 20}, 3, {}},
        // Points (10,10) (11,10) (12,11) (13,11), offsets 0..1: rows 10, 11 and 12 each
        // one run, x 10..12, 10..14 and 12..14.
        LineCase{"Width2Diagonal", {10, 10}, {14, 12}, 2,
                 [] {
                     Pixels p = block(10, 12, 10, 10);
                     p.merge(block(10, 14, 11, 11));
                     p.merge(block(12, 14, 12, 12));
                     return p;
                 }()}),
    [](const auto& info) { return std::string(info.param.name); });

// The shortcuts for axis lines and wide solid pens against the rule they stand for, a stamp
// or a dot at every point: lines of every length up to nine and a long one, every
// direction, thin, wide and dotted pens, starting inside, on and outside the clip's edges.
TEST(LineShortcuts, LightWhatStampingEveryPointLights) {
    constexpr int Clip0 = 6, Clip1 = 42;  // the clip is Clip0..Clip1-1 both ways
    const int starts[] = {Clip0 - 2, Clip0 - 1, Clip0, Clip0 + 1, 24, Clip1 - 2, Clip1 - 1, Clip1, Clip1 + 1};
    const std::vector<int> steps = {0, 1, 2, 3, 4, 5, 8, 9, -1, -2, -3, -4, -7, -8, 30, -30};
    const struct {
        PenStyle style;
        int width;
    } pens[] = {{PenStyle::Solid, 0}, {PenStyle::Solid, 1}, {PenStyle::Solid, 2}, {PenStyle::Solid, 3},
                {PenStyle::Solid, 4}, {PenStyle::Dotted, 1}, {PenStyle::Dotted, 2}, {PenStyle::Dotted, 3}};
    QImage fast = paper(), general = paper();
    RasterCanvas shortcuts(fast), stamps(general);
    stamps.setStampEveryPoint(true);
    for (RasterCanvas* dc : {&shortcuts, &stamps}) dc->setClip(Clip0, Clip0, Clip1, Clip1);
    int compared = 0, different = 0;
    for (const auto& pen : pens) {
        for (const int x : starts) {
            for (const int y : {Clip0 - 1, Clip0, 24, Clip1 - 1, Clip1}) {
                for (const int dx : steps) {
                    for (const int dy : steps) {
                        fast.fill(Paper);
                        general.fill(Paper);
                        line(shortcuts, {x, y}, {x + dx, y + dy}, pen.style, pen.width, Red);
                        line(stamps, {x, y}, {x + dx, y + dy}, pen.style, pen.width, Red);
                        ++compared;
                        if (fast != general && ++different <= 5) {
                            ADD_FAILURE() << "(" << x << "," << y << ") to (" << x + dx << "," << y + dy
                                          << "), width " << pen.width
                                          << (pen.style == PenStyle::Dotted ? " dotted" : " solid");
                        }
                        // A long line crossing the image drawn over everything before, so
                        // runs that end too early or late show on a busy picture as well.
                        if (dx == 30 && dy == -30) {
                            for (RasterCanvas* dc : {&shortcuts, &stamps}) {
                                line(*dc, {x - 40, y + 17}, {x + 40, y - 13}, pen.style, pen.width, Blue);
                            }
                            EXPECT_EQ(fast, general) << "crossing line from (" << x << "," << y << ")";
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(different, 0) << "of " << compared << " lines";
    // Wide boxes draw their borders as lines too.
    for (const int width : {2, 3, 4}) {
        for (const auto& [l, t, r, b] : std::vector<std::array<int, 4>>{{4, 4, 44, 44}, {10, 10, 11, 30}, {10, 10, 13, 13}, {20, 5, 40, 7}}) {
            fast.fill(Paper);
            general.fill(Paper);
            for (RasterCanvas* dc : {&shortcuts, &stamps}) box(*dc, l, t, r, b, PenStyle::Solid, width, Red, Yellow);
            EXPECT_EQ(fast, general) << "box " << l << "," << t << "," << r << "," << b << " width " << width;
        }
    }
}

TEST(DottedLines, LightEveryOtherPointAndLeaveTheGapsAsTheyWere) {
    QImage image = paper();
    RasterCanvas dc(image);
    line(dc, {2, 3}, {14, 3}, PenStyle::Solid, 1, Red);    // x 2..13
    line(dc, {2, 3}, {12, 3}, PenStyle::Dotted, 1, Blue);  // points x 2..11
    line(dc, {5, 20}, {5, 14}, PenStyle::Dotted, 1, Blue);  // points y 20 down to 15

    EXPECT_EQ(pixelsOf(image, rgb(Blue)),
              (Pixels{{2, 3}, {4, 3}, {6, 3}, {8, 3}, {10, 3}, {5, 20}, {5, 18}, {5, 16}}));
    EXPECT_EQ(pixelsOf(image, rgb(Red)), (Pixels{{3, 3}, {5, 3}, {7, 3}, {9, 3}, {11, 3}, {12, 3}, {13, 3}}));
    EXPECT_EQ(changed(image).size(), 15u);
}

TEST(DottedLines, CountTheDotsFromTheStartInEveryDirection) {
    QImage image = paper();
    RasterCanvas dc(image);
    line(dc, {12, 30}, {5, 30}, PenStyle::Dotted, 1, Blue);   // points x 12 down to 6
    line(dc, {2, 40}, {9, 40}, PenStyle::Dotted, 1, Blue);    // points x 2..8
    line(dc, {30, 2}, {30, 7}, PenStyle::Dotted, 1, Blue);    // points y 2..6
    line(dc, {40, 10}, {40, 3}, PenStyle::Dotted, 1, Blue);   // points y 10 down to 4
    line(dc, {20, 10}, {24, 12}, PenStyle::Dotted, 1, Blue);  // (20,10) (21,10) (22,11) (23,11)
    EXPECT_EQ(changed(image),
              (Pixels{{12, 30}, {10, 30}, {8, 30}, {6, 30}, {2, 40}, {4, 40}, {6, 40}, {8, 40}, {30, 2}, {30, 4},
                      {30, 6}, {40, 10}, {40, 8}, {40, 6}, {40, 4}, {20, 10}, {22, 11}}));
}

TEST(DottedLines, AWideDottedPenDrawsSolid) {
    QImage image = paper();
    RasterCanvas dc(image);
    line(dc, {2, 20}, {6, 20}, PenStyle::Dotted, 2, Blue);  // points x 2..5, offsets 0..1
    EXPECT_EQ(changed(image), block(2, 6, 20, 21));
    EXPECT_EQ(pixelsOf(image, rgb(Blue)), block(2, 6, 20, 21));
}

TEST(Rectangles, ThinPenBordersLeftToRightMinusOneAndFillsTheInside) {
    QImage image = paper();
    RasterCanvas dc(image);
    box(dc, 5, 6, 10, 10, PenStyle::Solid, 1, Blue, Yellow);
    EXPECT_EQ(pixelsOf(image, rgb(Yellow)), block(6, 8, 7, 8));
    EXPECT_EQ(pixelsOf(image, rgb(Blue)), minus(block(5, 9, 6, 9), block(6, 8, 7, 8)));
    EXPECT_EQ(changed(image), block(5, 9, 6, 9));

    // The narrowest boxes with an inside: one column or one row of it, between the edges.
    image.fill(Paper);
    box(dc, 20, 20, 23, 26, PenStyle::Solid, 1, Blue, Yellow);  // columns 20..22, rows 20..25
    EXPECT_EQ(pixelsOf(image, rgb(Yellow)), block(21, 21, 21, 24));
    image.fill(Paper);
    box(dc, 30, 30, 36, 33, PenStyle::Solid, 1, Blue, Yellow);  // columns 30..35, rows 30..32
    EXPECT_EQ(pixelsOf(image, rgb(Yellow)), block(31, 34, 31, 31));
}

TEST(Rectangles, DottedPenBorderIsSolid) {
    QImage image = paper();
    RasterCanvas dc(image);
    box(dc, 5, 6, 10, 10, PenStyle::Dotted, 1, Blue, Yellow);
    EXPECT_EQ(pixelsOf(image, rgb(Blue)), minus(block(5, 9, 6, 9), block(6, 8, 7, 8)));
}

TEST(Rectangles, WidePenBorderIsStampedAroundThePath) {
    QImage image = paper();
    RasterCanvas dc(image);
    // Path x = 10 and 19, y = 10 and 17, each ±1; the fill shows at 12..17 × 12..15.
    box(dc, 10, 10, 20, 18, PenStyle::Solid, 3, Blue, Yellow);
    EXPECT_EQ(pixelsOf(image, rgb(Yellow)), block(12, 17, 12, 15));
    EXPECT_EQ(pixelsOf(image, rgb(Blue)), minus(block(9, 20, 9, 18), block(12, 17, 12, 15)));
    EXPECT_EQ(changed(image), block(9, 20, 9, 18));
}

struct ThinBoxCase {
    const char* name;
    int left, top, right, bottom;
    Pixels expected;
};

class ThinBoxes : public testing::TestWithParam<ThinBoxCase> {};

TEST_P(ThinBoxes, DrawOnlyTheirPenColumnOrRow) {
    const ThinBoxCase& c = GetParam();
    QImage image = paper();
    RasterCanvas dc(image);
    box(dc, c.left, c.top, c.right, c.bottom, PenStyle::Solid, 1, Blue, Yellow);
    EXPECT_EQ(pixelsOf(image, rgb(Blue)), c.expected);
    EXPECT_EQ(changed(image), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Degenerate, ThinBoxes,
    testing::Values(ThinBoxCase{"OneColumn", 7, 3, 8, 9, block(7, 7, 3, 8)},
                    ThinBoxCase{"OneRow", 3, 12, 9, 13, block(3, 8, 12, 12)},
                    ThinBoxCase{"OnePixel", 20, 20, 21, 21, {{20, 20}}},
                    ThinBoxCase{"TwoByTwo", 20, 20, 22, 22, block(20, 21, 20, 21)},
                    ThinBoxCase{"ZeroWidth", 7, 3, 7, 9, {}},
                    ThinBoxCase{"Inverted", 9, 3, 7, 9, {}},
                    ThinBoxCase{"ZeroHeight", 3, 12, 9, 12, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Frames, FourLinesCoverARectangleBorderOfTheSamePen) {
    QImage image = paper();
    RasterCanvas dc(image);
    box(dc, 10, 10, 30, 25, PenStyle::Solid, 3, Red, Yellow);
    ASSERT_FALSE(pixelsOf(image, rgb(Red)).empty());
    withPen(dc, PenStyle::Solid, 3, LightGrey, [](Canvas& c) {
        c.moveTo(10, 10);
        c.lineTo(29, 10);
        c.lineTo(29, 24);
        c.lineTo(10, 24);
        c.lineTo(10, 10);
    });
    EXPECT_TRUE(pixelsOf(image, rgb(Red)).empty());
    EXPECT_EQ(pixelsOf(image, rgb(LightGrey)), minus(block(9, 30, 9, 25), block(12, 27, 12, 22)));
}

TEST(Text, FillsItsWholeCellWithTheBackground) {
    QImage image = paper(120, 40);
    RasterCanvas dc(image);
    dc.setTextColor(Blue);
    dc.setBkColor(Yellow);
    dc.textOut(4, 5, "Quorvane 34");

    const QFontMetrics metrics(RasterCanvas::screenFont(), &image);
    const int width = metrics.horizontalAdvance(QStringLiteral("Quorvane 34"));
    const int height = metrics.height();
    ASSERT_GT(width, 20);
    ASSERT_GT(height, 10);
    const Pixels cell = block(4, 4 + width - 1, 5, 5 + height - 1);

    const Pixels text = pixelsOf(image, rgb(Blue));
    const Pixels background = pixelsOf(image, rgb(Yellow));
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(background.empty());
    // Nothing blended: every cell pixel is one of the two colours, nothing outside moved.
    EXPECT_EQ(text.size() + background.size(), cell.size());
    EXPECT_EQ(changed(image), cell);
}

// A text drawn in many colours in turn (more pairs than any cache of drawn texts would
// keep, then back again) is in each the first drawing with its two colours swapped: no
// drawing shows the colours or the pixels of another.
TEST(Text, DrawnInManyColoursInTurnEachDrawingHasItsOwnColours) {
    const std::string text = "Cor= {14.71%}";
    const auto drawn = [&](Colour ink, Colour background) {
        QImage image = paper(120, 30);
        RasterCanvas dc(image);
        dc.setTextColor(ink);
        dc.setBkColor(background);
        dc.textOut(3, 4, text);
        return image;
    };
    std::vector<std::pair<Colour, Colour>> pairs;
    for (int i = 0; i < 10; ++i) {
        // Three inks, each on several backgrounds.
        pairs.emplace_back(Colour{static_cast<std::uint8_t>(100 * (i % 3)), 0, 255},
                           Colour{255, static_cast<std::uint8_t>(200 - 10 * i), 0});
    }
    pairs.emplace_back(pairs[0].second, pairs[0].first);  // the first two colours swapped
    const QImage first = drawn(pairs[0].first, pairs[0].second);
    ASSERT_FALSE(pixelsOf(first, rgb(pairs[0].first)).empty());
    std::vector<std::size_t> order(pairs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    order.insert(order.end(), order.rbegin(), order.rend());
    for (const std::size_t i : order) {
        QImage expected = first;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb p = first.pixel(x, y);
                if (p == rgb(pairs[0].first)) expected.setPixel(x, y, rgb(pairs[i].first));
                if (p == rgb(pairs[0].second)) expected.setPixel(x, y, rgb(pairs[i].second));
            }
        }
        EXPECT_TRUE(drawn(pairs[i].first, pairs[i].second) == expected) << "colour pair " << i;
    }
}

TEST(Text, TheScreenFontIsTheBundledBoldFaceAt13Pixels) {
    const QFont font = RasterCanvas::screenFont();
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(font.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    EXPECT_EQ(font.hintingPreference(), QFont::PreferFullHinting);
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(info.bold());

    QFile file(QStringLiteral(":/LiberationSans-Bold.ttf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the font resource is not linked in";
    const QRawFont bundled(file.readAll(), 13);
    const QRawFont used = QRawFont::fromFont(font);
    ASSERT_TRUE(bundled.isValid());
    EXPECT_EQ(used.fontTable("head"), bundled.fontTable("head"));
}

TEST(Clip, NothingOutsideTheClipIsWritten) {
    QImage image = paper();
    RasterCanvas dc(image);
    dc.setClip(10, 12, 20, 22);
    box(dc, 0, 0, Size, Size, PenStyle::Solid, 1, Yellow, Yellow);
    EXPECT_EQ(changed(image), block(10, 19, 12, 21)) << "right and bottom are exclusive";

    image.fill(Paper);
    line(dc, {0, 15}, {Size, 15}, PenStyle::Solid, 5, Red);
    EXPECT_EQ(changed(image), block(10, 19, 13, 17));

    image.fill(Paper);
    dc.setBkColor(Yellow);
    dc.textOut(2, 8, "Quorvane 34 Quorvane");
    EXPECT_FALSE(changed(image).empty());
    EXPECT_TRUE(minus(changed(image), block(10, 19, 12, 21)).empty());

    dc.clearClip();
    image.fill(Paper);
    box(dc, 0, 0, Size, Size, PenStyle::Solid, 1, Yellow, Yellow);
    EXPECT_EQ(changed(image), block(0, Size - 1, 0, Size - 1));
}

// A text cut by the clip, or by the image's edge, on any side shows the very pixels of the
// uncut text inside and leaves the rest as it was.
TEST(Clip, ACutTextShowsItsOwnPixelsInsideTheCut) {
    const std::string text = "Quorvane 34";
    const auto draw = [&](QImage& image, int x, int y) {
        RasterCanvas dc(image);
        dc.setTextColor(Blue);
        dc.setBkColor(Yellow);
        dc.textOut(x, y, text);
    };
    QImage whole = paper(120, 40);
    draw(whole, 20, 10);
    const struct {
        int left, top, right, bottom;
    } cuts[] = {{35, 0, 120, 40}, {0, 15, 120, 40}, {0, 0, 50, 40}, {0, 0, 120, 18}, {30, 13, 60, 20}};
    for (const auto& cut : cuts) {
        QImage image = paper(120, 40);
        {
            RasterCanvas dc(image);
            dc.setClip(cut.left, cut.top, cut.right, cut.bottom);
            dc.setTextColor(Blue);
            dc.setBkColor(Yellow);
            dc.textOut(20, 10, text);
        }
        QImage expected = paper(120, 40);
        for (int y = cut.top; y < cut.bottom; ++y) {
            for (int x = cut.left; x < cut.right; ++x) expected.setPixel(x, y, whole.pixel(x, y));
        }
        EXPECT_TRUE(image == expected) << "clip " << cut.left << "," << cut.top << "," << cut.right << "," << cut.bottom;
    }
    // Past the left and top edges of the image: the part inside, moved with the text.
    QImage image = paper(120, 40);
    draw(image, -15, -4);
    QImage expected = paper(120, 40);
    for (int y = 0; y + 14 < 40; ++y) {
        for (int x = 0; x + 35 < 120; ++x) expected.setPixel(x, y, whole.pixel(x + 35, y + 14));
    }
    EXPECT_TRUE(image == expected);
}

TEST(Clip, DrawingPastTheImageEdgeKeepsTheVisiblePart) {
    QImage image = paper();
    RasterCanvas dc(image);
    dc.setClip(-10, -10, Size + 10, Size + 10);
    line(dc, {-20, 5}, {Size + 20, 5}, PenStyle::Solid, 3, Red);
    box(dc, -5, Size - 2, Size + 5, Size + 5, PenStyle::Solid, 1, Blue, Blue);
    EXPECT_EQ(pixelsOf(image, rgb(Red)), block(0, Size - 1, 4, 6));
    EXPECT_EQ(pixelsOf(image, rgb(Blue)), block(0, Size - 1, Size - 2, Size - 1));
}

// The same picture as colours only and packed as words: the canvas copies the packed
// rows as they are and converts the others, and both must land alike.
Bitmap threeByTwo(bool packed) {
    Bitmap b;
    b.width = 3;
    b.height = 2;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 3; ++i) b.pixels.push_back(Colour{static_cast<std::uint8_t>(100 + i), static_cast<std::uint8_t>(200 + j), 7});
    }
    if (packed) b.pack();
    return b;
}

TEST(Bitmaps, CopyEveryPixelToItsPlace) {
    for (const bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "colours");
        QImage image = paper();
        RasterCanvas dc(image);
        const Bitmap b = threeByTwo(packed);
        dc.copyBitmap(5, 7, b);
        EXPECT_EQ(changed(image), block(5, 7, 7, 8));
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 3; ++i) EXPECT_EQ(image.pixel(5 + i, 7 + j), qRgb(100 + i, 200 + j, 7)) << i << "," << j;
        }
    }
}

TEST(Bitmaps, AreClipped) {
    for (const bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "colours");
        QImage image = paper();
        RasterCanvas dc(image);
        const Bitmap b = threeByTwo(packed);
        dc.copyBitmap(-1, -1, b);  // only the pixels (1,1) and (2,1) of the bitmap land
        EXPECT_EQ(changed(image), (Pixels{{0, 0}, {1, 0}}));
        EXPECT_EQ(image.pixel(0, 0), qRgb(101, 201, 7));
        EXPECT_EQ(image.pixel(1, 0), qRgb(102, 201, 7));

        image.fill(Paper);
        dc.setClip(0, 0, 7, 20);
        dc.copyBitmap(5, 7, b);
        EXPECT_EQ(changed(image), block(5, 6, 7, 8));
        EXPECT_EQ(image.pixel(6, 8), qRgb(101, 201, 7));

        // Cut on the right and at the bottom: the rows start at the bitmap's own column.
        image.fill(Paper);
        dc.setClip(0, 0, Size, Size);
        dc.copyBitmap(Size - 2, Size - 1, b);
        EXPECT_EQ(changed(image), (Pixels{{Size - 2, Size - 1}, {Size - 1, Size - 1}}));
        EXPECT_EQ(image.pixel(Size - 1, Size - 1), qRgb(101, 200, 7));
    }
}

// The primitives on an image canvas, which is spared their pens and brushes, light the
// pixels the whole sequence lights (pen made, selected, moved to, drawn, selected back,
// deleted) and leave the canvas as that sequence does: the position at the end point, the
// pen and brush in force unchanged, no object left alive. Widths past 5 are drawn as 5.
TEST(Primitives, DrawAndLeaveTheCanvasAsTheirWholeSequenceDoes) {
    const Point start{3, 4};
    const struct {
        const char* what;
        std::function<void(Canvas&)> primitive;
        std::function<void(Canvas&)> sequence;
        Point end;
    } cases[] = {
        {"a wide line", [](Canvas& dc) { DrawLine(dc, 10, 30, 40, 12, PenStyle::Solid, 3, Red); },
         [](Canvas& dc) { line(dc, {10, 30}, {40, 12}, PenStyle::Solid, 3, Red); }, {40, 12}},
        {"a dotted line", [](Canvas& dc) { DrawLine(dc, 5, 40, 45, 40, PenStyle::Dotted, 1, Blue); },
         [](Canvas& dc) { line(dc, {5, 40}, {45, 40}, PenStyle::Dotted, 1, Blue); }, {45, 40}},
        {"a line too wide", [](Canvas& dc) { DrawLine(dc, 20, 5, 20, 30, PenStyle::Solid, 9, Yellow); },
         [](Canvas& dc) { line(dc, {20, 5}, {20, 30}, PenStyle::Solid, 5, Yellow); }, {20, 30}},
        {"a box", [](Canvas& dc) { DrawBox(dc, 8, 9, 30, 25, 3, Blue); },
         [](Canvas& dc) { box(dc, 8, 9, 30, 25, PenStyle::Solid, 3, Blue, LightGrey); }, start},
        {"a frame",
         [](Canvas& dc) { DrawFrame(dc, 6, 7, 36, 29, 2, Red); },
         [](Canvas& dc) {
             const ObjectHandle pen = dc.createPen(PenStyle::Solid, 2, Red);
             const ObjectHandle old = dc.selectObject(pen);
             dc.moveTo(6, 7);
             dc.lineTo(36, 7);
             dc.lineTo(36, 29);
             dc.lineTo(6, 29);
             dc.lineTo(6, 7);
             dc.selectObject(old);
             dc.deleteObject(pen);
         },
         {6, 7}},
    };
    for (const auto& c : cases) {
        QImage byPrimitive = paper(), bySequence = paper();
        RasterCanvas dc(byPrimitive), reference(bySequence);
        const ObjectHandle pen = dc.createPen(PenStyle::Solid, 2, Blue);
        dc.selectObject(pen);
        dc.moveTo(start.x, start.y);
        reference.moveTo(start.x, start.y);
        c.primitive(dc);
        c.sequence(reference);
        EXPECT_TRUE(byPrimitive == bySequence) << c.what;
        EXPECT_FALSE(changed(byPrimitive).empty()) << c.what;
        EXPECT_EQ(dc.position(), c.end) << c.what;
        EXPECT_EQ(dc.pen(), (Pen{PenStyle::Solid, 2, Blue})) << c.what;
        EXPECT_EQ(dc.brush(), Brush{}) << c.what;
        EXPECT_EQ(dc.liveObjects(), 1) << c.what;  // the test's own pen
    }
}

TEST(StateOps, DrawNothing) {
    QImage image = paper();
    RasterCanvas dc(image);
    dc.setTextColor(Red);
    dc.setBkColor(Blue);
    const ObjectHandle pen = dc.createPen(PenStyle::Solid, 5, Red);
    const ObjectHandle brush = dc.createSolidBrush(Red);
    dc.selectObject(pen);
    dc.selectObject(brush);
    dc.moveTo(10, 10);
    dc.selectObject(Canvas::StockPen);
    dc.selectObject(Canvas::StockBrush);
    dc.deleteObject(pen);
    dc.deleteObject(brush);
    EXPECT_TRUE(changed(image).empty());
}

}  // namespace
}  // namespace quorvane
