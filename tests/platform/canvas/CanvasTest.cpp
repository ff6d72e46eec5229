// SPDX-License-Identifier: GPL-2.0-or-later
// The object and selection rules every canvas shares, seen through the recording canvas.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/canvas/RecordingCanvas.h"

namespace quorvane {
namespace {

constexpr Colour Red{255, 0, 0};
constexpr Colour Blue{0, 0, 255};

// Creating an object does not select it. Pens and brushes each have their own selection, and
// selectObject hands back the handle it displaced so that a caller can restore it later.
TEST(CanvasObjects, SelectReturnsThePreviousObjectOfItsKind) {
    RecordingCanvas dc;
    const ObjectHandle pen1 = dc.createPen(PenStyle::Solid, 2, Red);
    const ObjectHandle pen2 = dc.createPen(PenStyle::Dotted, 1, Blue);
    const ObjectHandle brush = dc.createSolidBrush(Blue);

    // Two pens exist by now, yet the stock pen comes back, because a new canvas starts with the
    // stock objects selected.
    EXPECT_EQ(dc.selectObject(pen1), Canvas::StockPen);
    EXPECT_EQ(dc.selectObject(brush), Canvas::StockBrush);  // brushes do not replace pens
    EXPECT_EQ(dc.selectObject(pen2), pen1);
    EXPECT_EQ(dc.pen(), (Pen{PenStyle::Dotted, 1, Blue}));
    EXPECT_EQ(dc.brush().colour, Blue);
    EXPECT_EQ(dc.selectObject(Canvas::StockBrush), brush);
    // The stock brush has the attributes of a default-constructed Brush, so selecting it undoes
    // the blue one entirely.
    EXPECT_EQ(dc.brush(), Brush{});
}

TEST(CanvasObjects, SelectingAnUnknownHandleFailsAndKeepsTheSelection) {
    RecordingCanvas dc;
    const ObjectHandle pen = dc.createPen(PenStyle::Solid, 3, Red);
    dc.selectObject(pen);
    // 0 is also what selectObject returns on failure, so it can never stand for a real object.
    for (ObjectHandle unknown : {0, -1, 999}) {
        EXPECT_EQ(dc.selectObject(unknown), 0) << unknown;
        // A failed call is still recorded, with ok false, so the last op belongs to the call just
        // made.
        EXPECT_FALSE(dc.ops().back().ok) << unknown;
    }
    EXPECT_EQ(dc.pen(), (Pen{PenStyle::Solid, 3, Red}));
}

TEST(CanvasObjects, DeletingFailsForStockSelectedAndUnknownObjects) {
    RecordingCanvas dc;
    const ObjectHandle pen = dc.createPen(PenStyle::Solid, 1, Red);
    const ObjectHandle brush = dc.createSolidBrush(Red);
    dc.selectObject(pen);
    dc.selectObject(brush);

    EXPECT_FALSE(dc.deleteObject(Canvas::StockPen));
    EXPECT_FALSE(dc.deleteObject(pen));
    EXPECT_FALSE(dc.deleteObject(brush));
    EXPECT_FALSE(dc.deleteObject(999));
    EXPECT_FALSE(dc.ops().back().ok);

    // Both selections must go back to stock first, since the deletes below succeed only for
    // objects that are not selected.
    dc.selectObject(Canvas::StockPen);
    dc.selectObject(Canvas::StockBrush);
    // Stock objects stay undeletable when they are not selected.
    const ObjectHandle other = dc.createPen(PenStyle::Solid, 1, Blue);
    // With this pen selected the stock pen is not, so the refusal below can only come from its
    // being a stock object.
    dc.selectObject(other);
    EXPECT_FALSE(dc.deleteObject(Canvas::StockPen));
    dc.selectObject(Canvas::StockPen);

    EXPECT_TRUE(dc.deleteObject(pen));
    EXPECT_TRUE(dc.ops().back().ok);
    EXPECT_TRUE(dc.deleteObject(brush));
    EXPECT_FALSE(dc.deleteObject(pen)) << "already deleted";
    EXPECT_EQ(dc.selectObject(pen), 0) << "a deleted pen cannot be selected";
}

TEST(CanvasObjects, AReleasingPaintLeavesLiveObjectsUnchanged) {
    RecordingCanvas dc;
    dc.createPen(PenStyle::Solid, 1, Red);  // alive before the paint and after it
    const int before = dc.liveObjects();
    // The stock objects are not counted: one created pen gives 1.
    EXPECT_EQ(before, 1);

    const ObjectHandle pen = dc.createPen(PenStyle::Solid, 2, Blue);
    const ObjectHandle brush = dc.createSolidBrush(Blue);
    EXPECT_EQ(dc.liveObjects(), before + 2);
    // This returns the stock pen, as the pen made at the top was never selected.
    const ObjectHandle oldPen = dc.selectObject(pen);
    const ObjectHandle oldBrush = dc.selectObject(brush);
    dc.rectangle(0, 0, 5, 5);
    // Selecting back has to come before the deletes, which would otherwise fail and leave the
    // count at 3 instead of 1.
    dc.selectObject(oldPen);
    dc.selectObject(oldBrush);
    EXPECT_TRUE(dc.deleteObject(pen));
    EXPECT_TRUE(dc.deleteObject(brush));
    EXPECT_EQ(dc.liveObjects(), before);

    // A paint that forgets to select back cannot delete, and the leak shows.
    const ObjectHandle leaked = dc.createPen(PenStyle::Solid, 1, Blue);
    dc.selectObject(leaked);
    EXPECT_FALSE(dc.deleteObject(leaked));
    // The refused delete keeps the pen alive, so the count is 1 + 1 = 2.
    EXPECT_EQ(dc.liveObjects(), before + 1);
}

TEST(CanvasOps, DrawingOpsCarryWhatIsInForce) {
    RecordingCanvas dc;
    // The colour setters return the previous colour, which shows the defaults: black text on a
    // white background.
    EXPECT_EQ(dc.setTextColor(Red), (Colour{0, 0, 0}));
    EXPECT_EQ(dc.setBkColor(LightGrey), (Colour{255, 255, 255}));
    EXPECT_EQ(dc.setTextColor(Blue), Red);
    dc.textOut(3, 4, "12");

    const ObjectHandle pen = dc.createPen(PenStyle::Dotted, 0, Red);  // width 0 means 1
    const ObjectHandle brush = dc.createSolidBrush(Blue);
    dc.selectObject(pen);
    dc.selectObject(brush);
    dc.moveTo(1, 2);
    dc.lineTo(7, 2);
    dc.lineTo(7, 9);
    dc.rectangle(1, 2, 3, 4);

    const auto texts = dc.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].from, (Point{3, 4}));
    EXPECT_EQ(texts[0].text, "12");
    // The op holds the colour in force at textOut, the second one set, not the earlier red.
    EXPECT_EQ(texts[0].textColour, Blue);
    EXPECT_EQ(texts[0].bkColour, LightGrey);

    const auto lines = dc.lines();
    // moveTo only sets the position, so one moveTo and two lineTo calls give two lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, (Point{1, 2}));
    EXPECT_EQ(lines[0].to, (Point{7, 2}));
    EXPECT_EQ(lines[1].from, (Point{7, 2})) << "a line starts where the last one ended";
    EXPECT_EQ(lines[1].to, (Point{7, 9}));
    EXPECT_EQ(lines[1].pen, (Pen{PenStyle::Dotted, 1, Red}));
    // The rectangle drawn after the last line leaves the position where that line ended.
    EXPECT_EQ(dc.position(), (Point{7, 9}));

    const auto rects = dc.rectangles();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].pen, (Pen{PenStyle::Dotted, 1, Red}));
    EXPECT_EQ(rects[0].brush.colour, Blue);
    // The op keeps the edges as they were passed, with right and bottom not reduced by one.
    EXPECT_EQ(std::tie(rects[0].left, rects[0].top, rects[0].right, rects[0].bottom),
              std::make_tuple(1, 2, 3, 4));
}

}  // namespace
}  // namespace quorvane
