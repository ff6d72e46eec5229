// SPDX-License-Identifier: GPL-2.0-or-later
// Canvas: the device context every screen draws on.
//
// It mirrors the small drawing model the screens were designed for: a text colour and a
// background colour, opaque text written at the top-left corner of its cell, pens (solid or
// dotted, widths 1..5) and solid brushes that are created, selected, and deleted again, a
// current position for move-to/line-to, rectangles, and the copy of a bitmap.
//
// The base class keeps the whole object and selection state, so that every canvas behaves
// alike: a pen that is selected stays in force until another one is selected, deleting a
// selected object fails, and the stock pen and brush can never be deleted. Subclasses only
// turn the drawing operations into something: a list (RecordingCanvas) or pixels
// (RasterCanvas). Nothing here knows about Qt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour LightGrey{192, 192, 192};

enum class PenStyle { Solid, Dotted };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Colour colour{0, 0, 0};
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    Colour colour{255, 255, 255};
    friend bool operator==(const Brush&, const Brush&) = default;
};

// A picture in memory: width × height pixels, row by row from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
    // The same pixels as 0xffRRGGBB words, when whoever made the bitmap packed them: an
    // image canvas then copies the picture row by row instead of converting every pixel.
    std::vector<std::uint32_t> packed;
    Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    // Fills `packed` from `pixels`.
    void pack();
};

// Handle of a pen or brush made by a canvas. 0 is never a valid handle.
using ObjectHandle = int;

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

enum class OpKind {
    SetTextColor,
    SetBkColor,
    TextOut,
    CreatePen,
    CreateBrush,
    Select,
    Delete,
    MoveTo,
    LineTo,
    Rectangle,
    CopyBitmap,
};

// One canvas operation as it was carried out. Fields that do not belong to the kind keep
// their defaults. `ok` is false for a select or delete that failed.
struct CanvasOp {
    OpKind kind{};
    ObjectHandle object = 0;    // created, selected or deleted object
    ObjectHandle previous = 0;  // for Select: the object it replaced
    bool ok = true;
    Point from;                 // LineTo: the start; MoveTo, TextOut, CopyBitmap: the place
    Point to;                   // LineTo: the end point (not drawn)
    int left = 0, top = 0, right = 0, bottom = 0;  // Rectangle
    std::string text;           // TextOut
    Colour textColour;          // in force for TextOut; the new colour for SetTextColor
    Colour bkColour;            // in force for TextOut; the new colour for SetBkColor
    Pen pen;                    // in force for LineTo and Rectangle; made for CreatePen
    Brush brush;                // in force for Rectangle; made for CreateBrush
    const Bitmap* bitmap = nullptr;  // CopyBitmap; valid only during the call
};

class Canvas {
public:
    // Handles of the stock objects that a fresh context has selected.
    static constexpr ObjectHandle StockPen = 1;
    static constexpr ObjectHandle StockBrush = 2;

    Canvas();
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Colours; each returns the colour that was set before.
    Colour setTextColor(Colour c);
    Colour setBkColor(Colour c);
    Colour textColor() const { return text_; }
    Colour bkColor() const { return background_; }

    // Writes the text with its cell's top-left corner at (x, y), the cell filled with the
    // background colour first (opaque mode).
    void textOut(int x, int y, std::string_view text);

    ObjectHandle createPen(PenStyle style, int width, Colour colour);
    ObjectHandle createSolidBrush(Colour colour);
    // Selects a pen or brush and returns the one of its kind selected before (0 if the
    // handle is unknown, in which case nothing changes).
    ObjectHandle selectObject(ObjectHandle object);
    // Fails (returns false) for unknown, stock or currently selected objects.
    bool deleteObject(ObjectHandle object);
    // How many pens and brushes made by this canvas are still alive; a paint that
    // releases what it makes leaves this unchanged.
    int liveObjects() const { return static_cast<int>(objects_.size()) - 2; }

    void moveTo(int x, int y);
    // Draws from the current position to (x, y) with the selected pen, leaving out the
    // end point itself, and makes (x, y) the current position.
    void lineTo(int x, int y);
    // Outline with the selected pen and inside filled with the selected brush; with a
    // 1-pixel pen it covers columns left..right-1 and rows top..bottom-1.
    void rectangle(int left, int top, int right, int bottom);
    // Copies the whole bitmap with its top-left corner at (x, y).
    void copyBitmap(int x, int y, const Bitmap& bitmap);

    // For the primitives, which make a pen (and brush) for one drawing and delete it
    // right after: the lines through `points` (the first the start, the current position
    // ending at the last), or a rectangle, drawn with a pen and brush of their own. A
    // canvas that receives every operation is given them all (make, select, move, draw,
    // select back, delete); one that only draws, the drawing alone, with the same pen.
    void polylineWith(const Point* points, int count, PenStyle style, int width, Colour colour);
    void rectangleWith(int left, int top, int right, int bottom, int penWidth, Colour penColour, Colour brushColour);

    Point position() const { return position_; }
    const Pen& pen() const { return selectedPenValue_; }
    const Brush& brush() const { return selectedBrushValue_; }

protected:
    // What apply() is given: every operation, or only those that put pixels somewhere (a
    // canvas that draws has no use for the thousands of selects and deletes of a paint).
    enum class Receives { EveryOperation, DrawingOnly };
    explicit Canvas(Receives receives);

    // Every operation, after the state change it makes, as one record carrying what was in
    // force for it (pen, brush, colours). Subclasses draw or record from it.
    virtual void apply(const CanvasOp& op) = 0;

private:
    struct Object {
        ObjectHandle handle = 0;
        bool isPen = false;
        Pen pen;
        Brush brush;
    };
    // The live object of that handle, or nullptr.
    Object* find(ObjectHandle handle);

    // The live pens and brushes, stock ones first. Screens make each object for one
    // operation and delete it right after, so only a handful live at a time and a short
    // list beats any map.
    std::vector<Object> objects_;
    ObjectHandle next_ = 3;
    ObjectHandle selectedPen_ = StockPen;
    ObjectHandle selectedBrush_ = StockBrush;
    Pen selectedPenValue_;
    Brush selectedBrushValue_;
    Colour text_{0, 0, 0};
    Colour background_{255, 255, 255};
    Point position_;
    bool drawingOnly_ = false;
};

}  // namespace quorvane
