// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the desktop's icons of Quorvane: the emblem of the main window (a shield with five
// drawn balls, "5/34" and a ticket of the 34 numbers) as vector art, into an SVG for the
// scalable size and, antialiased with QPainter from the same shapes, into a PNG for each
// fixed size of the hicolor theme. Small sizes leave out what would only blur at their
// scale and draw the balls larger, so that the icon still reads at 16 pixels.
//
// The files it writes are kept in packaging/icons; the build installs those, so that
// building the program never needs this tool. The window's own 32-pixel icon "QR" is
// another picture (resources/Artwork) and is not made here.
//
// Usage: quorvane_icon_files FOLDER  (writes FOLDER/quorvane.svg, FOLDER/quorvane-N.png)
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// The drawing is laid out on a square of 256 units; a PNG of N pixels scales it by N/256.
constexpr double Units = 256.0;
// The sizes of the hicolor theme's fixed-size folders.
constexpr std::array<int, 13> PngSizes{16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512};
// The SVG is drawn as the largest sizes are: with every detail.
constexpr int ScalableSize = std::numeric_limits<int>::max();

struct Stop {
    double at;
    std::uint32_t rgb;  // 0xRRGGBB
};

struct Fill {
    enum Kind { None, Solid, Linear, Radial } kind = None;
    std::uint32_t rgb = 0;
    // Linear: from (x1, y1) to (x2, y2). Radial: centre (x1, y1), radius r, focus (x2, y2).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0;
    std::vector<Stop> stops;
};

Fill solid(std::uint32_t rgb) { return Fill{Fill::Solid, rgb, 0, 0, 0, 0, 0, {}}; }
Fill linear(double x1, double y1, double x2, double y2, std::vector<Stop> stops) {
    return Fill{Fill::Linear, 0, x1, y1, x2, y2, 0, std::move(stops)};
}
Fill radial(double cx, double cy, double r, double fx, double fy, std::vector<Stop> stops) {
    return Fill{Fill::Radial, 0, cx, cy, fx, fy, r, std::move(stops)};
}

// One step of an outline, as SVG path data has it: M, L, Q (control, end), C (two
// controls, end), Z.
struct Step {
    char op;
    std::array<double, 6> p{};
};

struct Shape {
    bool circle = false;
    double cx = 0, cy = 0, radius = 0;  // a circle
    std::vector<Step> path;             // otherwise
    Fill fill;
    std::uint32_t stroke = 0;
    double strokeWidth = 0;      // in units; 0: no stroke
    double strokePixels = 0;     // the stroke is never thinner than this many pixels
    bool roundStroke = false;    // round caps and joins (the digits)
    int fromSize = 0, toSize = ScalableSize;  // the sizes it is drawn at
    bool drawnAt(int size) const { return size >= fromSize && size <= toSize; }
};

// A path built step by step.
class Outline {
public:
    Outline& move(double x, double y) { return add('M', {x, y}); }
    Outline& line(double x, double y) { return add('L', {x, y}); }
    Outline& quad(double cx, double cy, double x, double y) { return add('Q', {cx, cy, x, y}); }
    Outline& cubic(double c1x, double c1y, double c2x, double c2y, double x, double y) {
        return add('C', {c1x, c1y, c2x, c2y, x, y});
    }
    Outline& close() { return add('Z', {}); }
    std::vector<Step> steps() const { return steps_; }

private:
    Outline& add(char op, std::initializer_list<double> values) {
        Step s{op, {}};
        std::copy(values.begin(), values.end(), s.p.begin());
        steps_.push_back(s);
        return *this;
    }
    std::vector<Step> steps_;
};

// The shield: straight sides with rounded upper corners, curving in below to a point, as
// the emblem's. The lower curve is the emblem's parabola, which a quadratic Bézier
// draws exactly.
std::vector<Step> shield(double left, double top, double right, double shoulder, double tip,
                         double corner) {
    constexpr double k = 0.5523;  // a quarter circle as a cubic
    const double mid = (left + right) / 2;
    Outline o;
    o.move(mid, top)
        .line(right - corner, top)
        .cubic(right - corner + k * corner, top, right, top + corner - k * corner, right, top + corner)
        .line(right, shoulder)
        .quad(right, (shoulder + tip) / 2, mid, tip)
        .quad(left, (shoulder + tip) / 2, left, shoulder)
        .line(left, top + corner)
        .cubic(left, top + corner - k * corner, left + corner - k * corner, top, left + corner, top)
        .close();
    return o.steps();
}

// Digits as strokes in a box 6 wide and 10 high, the pen's centre line; only those the
// emblem writes.
std::vector<Step> glyph(char c, double x, double y, double scale) {
    Outline o;
    switch (c) {
        case '1': o.move(1.2, 2.2).line(3.6, 0).line(3.6, 10); break;
        case '2':
            o.move(0.4, 2.6).quad(0.6, 0, 3, 0).quad(5.6, 0, 5.6, 2.7).quad(5.6, 4.6, 3.2, 6.6)
                .line(0.4, 10).line(5.8, 10);
            break;
        case '3':
            o.move(0.4, 1.4).quad(1.4, 0, 3, 0).quad(5.5, 0, 5.5, 2.5).quad(5.5, 4.8, 2.4, 4.8)
                .move(2.4, 4.8).quad(5.9, 4.8, 5.9, 7.4).quad(5.9, 10, 3, 10).quad(1.2, 10, 0.2, 8.6);
            break;
        case '4': o.move(4.2, 10).line(4.2, 0).line(0, 7).line(6, 7); break;
        case '5':
            o.move(5.4, 0).line(1.1, 0).line(0.6, 4.4).quad(1.7, 3.6, 3, 3.6).quad(5.9, 3.6, 5.9, 6.8)
                .quad(5.9, 10, 3, 10).quad(1.2, 10, 0.2, 8.6);
            break;
        case '8':
            o.move(3, 0).quad(5.4, 0, 5.4, 2.4).quad(5.4, 4.7, 3, 4.7).quad(0.6, 4.7, 0.6, 2.4)
                .quad(0.6, 0, 3, 0).close()
                .move(3, 4.7).quad(5.9, 4.7, 5.9, 7.35).quad(5.9, 10, 3, 10).quad(0.1, 10, 0.1, 7.35)
                .quad(0.1, 4.7, 3, 4.7).close();
            break;
        case '/': o.move(5.2, 0).line(0.8, 10); break;
        default: std::fprintf(stderr, "no glyph for '%c'\n", c); std::abort();
    }
    std::vector<Step> steps = o.steps();
    for (Step& s : steps) {
        for (std::size_t i = 0; i + 1 < s.p.size(); i += 2) {
            s.p[i] = x + s.p[i] * scale;
            s.p[i + 1] = y + s.p[i + 1] * scale;
        }
    }
    return steps;
}

// Glyph advance: the box and a gap of 2.2, in glyph units.
constexpr double Advance = 8.2;

// The text written in strokes, centred on cx, its top at y, glyphs `height` units high.
std::vector<Shape> text(const std::string& s, double cx, double y, double height, double pen,
                        std::uint32_t rgb, int fromSize) {
    const double scale = height / 10.0;
    const double width = (static_cast<double>(s.size()) * Advance - 2.2) * scale;
    std::vector<Shape> shapes;
    double x = cx - width / 2;
    for (char c : s) {
        Shape g;
        g.path = glyph(c, x, y, scale);
        g.stroke = rgb;
        g.strokeWidth = pen;
        g.roundStroke = true;
        g.fromSize = fromSize;
        shapes.push_back(g);
        x += Advance * scale;
    }
    return shapes;
}

Shape circle(double cx, double cy, double r, Fill fill, int fromSize = 0, int toSize = ScalableSize) {
    Shape s;
    s.circle = true;
    s.cx = cx;
    s.cy = cy;
    s.radius = r;
    s.fill = std::move(fill);
    s.fromSize = fromSize;
    s.toSize = toSize;
    return s;
}

struct BallColours {
    std::uint32_t light, body, rim;
};

// The emblem's colours: the VGA colours of the old picture, the balls red, yellow, green,
// cyan and magenta.
constexpr std::uint32_t Black = 0x000000, DarkBlue = 0x000080, Yellow = 0xffff00, White = 0xffffff,
                        LightGrey = 0xc0c0c0, Red = 0xff0000;
constexpr std::array<BallColours, 5> Balls{{
    {0xff9a9a, 0xee1111, 0x800000},
    {0xffffb0, 0xf2e600, 0x808000},
    {0xa8ffa8, 0x12c812, 0x006000},
    {0xb0ffff, 0x00d8d8, 0x006868},
    {0xffb0ff, 0xe010e0, 0x700070},
}};
constexpr std::array<int, 5> Drawn{2, 13, 18, 24, 33};

// A lottery ball: a dark rim and the body lit from the upper left; with its number, also
// the white face the number is written on.
void ball(std::vector<Shape>& shapes, double cx, double cy, double r, const BallColours& c, int number,
          bool withNumber, int fromSize, int toSize) {
    shapes.push_back(circle(cx, cy, r, solid(c.rim), fromSize, toSize));
    shapes.push_back(circle(cx, cy, r * 0.9,
                            radial(cx, cy, r * 0.9, cx - r * 0.35, cy - r * 0.4,
                                   {{0.0, c.light}, {0.55, c.body}, {1.0, c.body}}),
                            fromSize, toSize));
    if (!withNumber) return;
    shapes.push_back(circle(cx, cy, r * 0.56, solid(White), fromSize, toSize));
    for (Shape& g : text(std::to_string(number), cx, cy - r * 0.27, r * 0.54, r * 0.11, Black, fromSize)) {
        g.toSize = toSize;
        shapes.push_back(g);
    }
}

// Three over two, as the emblem sets them.
void fiveBalls(std::vector<Shape>& shapes, double top, double below, double r, double dx, bool withNumbers,
               int fromSize, int toSize) {
    constexpr double mid = Units / 2;
    const std::array<std::array<double, 2>, 5> at{{
        {mid - dx, top}, {mid, top}, {mid + dx, top}, {mid - dx / 2, below}, {mid + dx / 2, below}}};
    for (std::size_t i = 0; i < at.size(); ++i) {
        ball(shapes, at[i][0], at[i][1], r, Balls[i], Drawn[i], withNumbers, fromSize, toSize);
    }
}

Shape shieldShape(std::vector<Step> path, Fill fill, std::uint32_t stroke, double width, int fromSize,
                  int toSize) {
    Shape s;
    s.path = std::move(path);
    s.fill = std::move(fill);
    s.stroke = stroke;
    s.strokeWidth = width;
    s.strokePixels = 1;
    s.fromSize = fromSize;
    s.toSize = toSize;
    return s;
}

// Up to 36 pixels the shield fills the square and holds five large balls, nothing else;
// up to 72 it has its yellow inner line and a large "5/34"; from 96 on it is the emblem
// with the ticket, and from 128 on the balls carry their numbers.
std::vector<Shape> emblem() {
    std::vector<Shape> shapes;
    constexpr double mid = Units / 2;
    const Fill field = linear(0, 8, 0, 250, {{0.0, 0x1c30b4}, {1.0, DarkBlue}});

    // The outline's centre lies on pixel centres at 16 pixels, so that it is one crisp pixel.
    shapes.push_back(shieldShape(shield(24, 8, 232, 152, 248, 32), field, Black, 10, 0, 36));
    fiveBalls(shapes, 70, 130, 29, 62, false, 0, 36);

    shapes.push_back(shieldShape(shield(30, 6, 226, 190, 250, 22), field, Black, 6, 48, ScalableSize));
    shapes.push_back(shieldShape(shield(41, 17, 215, 186, 232, 13), Fill{}, Yellow, 3.5, 48, ScalableSize));

    fiveBalls(shapes, 58, 105, 25, 56, false, 48, 72);
    for (Shape& g : text("5/34", mid, 148, 40, 8, White, 48)) {
        g.toSize = 72;
        shapes.push_back(g);
    }

    fiveBalls(shapes, 52, 97, 24, 54, false, 96, 96);
    fiveBalls(shapes, 52, 97, 24, 54, true, 128, ScalableSize);
    for (Shape& g : text("5/34", mid, 130, 22, 4.5, White, 96)) shapes.push_back(g);
    // The ticket: the 34 numbers seven to a row, the five drawn marked.
    constexpr double cellW = 10, cellH = 7, pitchX = 13, pitchY = 9.5;
    constexpr double left = mid - (7 * pitchX - (pitchX - cellW)) / 2;
    for (int n = 1; n <= 34; ++n) {
        const double x = left + (n - 1) % 7 * pitchX;
        const double y = 163 + (n - 1) / 7 * pitchY;
        const bool marked = std::find(Drawn.begin(), Drawn.end(), n) != Drawn.end();
        Shape cell;
        cell.path = Outline().move(x, y).line(x + cellW, y).line(x + cellW, y + cellH).line(x, y + cellH).close().steps();
        cell.fill = solid(marked ? Red : LightGrey);
        cell.fromSize = 96;
        shapes.push_back(cell);
    }
    return shapes;
}

// ---- SVG ----

std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string colour(std::uint32_t rgb) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(rgb));
    return buffer;
}

std::string svg(const std::vector<Shape>& shapes) {
    std::string defs, body;
    int gradients = 0;
    for (const Shape& s : shapes) {
        if (!s.drawnAt(ScalableSize)) continue;
        std::string fill = "none";
        if (s.fill.kind == Fill::Solid) {
            fill = colour(s.fill.rgb);
        } else if (s.fill.kind != Fill::None) {
            const std::string id = "g" + std::to_string(++gradients);
            const Fill& f = s.fill;
            if (f.kind == Fill::Linear) {
                defs += "    <linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + number(f.x1) +
                        "\" y1=\"" + number(f.y1) + "\" x2=\"" + number(f.x2) + "\" y2=\"" + number(f.y2) + "\">\n";
            } else {
                defs += "    <radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + number(f.x1) +
                        "\" cy=\"" + number(f.y1) + "\" r=\"" + number(f.r) + "\" fx=\"" + number(f.x2) +
                        "\" fy=\"" + number(f.y2) + "\">\n";
            }
            for (const Stop& stop : f.stops) {
                defs += "      <stop offset=\"" + number(stop.at) + "\" stop-color=\"" + colour(stop.rgb) + "\"/>\n";
            }
            defs += f.kind == Fill::Linear ? "    </linearGradient>\n" : "    </radialGradient>\n";
            fill = "url(#" + id + ")";
        }
        std::string paint = "fill=\"" + fill + "\"";
        if (s.strokeWidth > 0) {
            paint += " stroke=\"" + colour(s.stroke) + "\" stroke-width=\"" + number(s.strokeWidth) + "\"";
            paint += s.roundStroke ? " stroke-linecap=\"round\" stroke-linejoin=\"round\"" : " stroke-linejoin=\"round\"";
        }
        if (s.circle) {
            body += "  <circle cx=\"" + number(s.cx) + "\" cy=\"" + number(s.cy) + "\" r=\"" + number(s.radius) + "\" " +
                    paint + "/>\n";
            continue;
        }
        std::string d;
        for (const Step& step : s.path) {
            if (!d.empty()) d += ' ';
            d += step.op;
            const int values = step.op == 'Z' ? 0 : step.op == 'Q' ? 4 : step.op == 'C' ? 6 : 2;
            for (int i = 0; i < values; ++i) {
                if (i) d += ',';
                d += number(step.p[static_cast<std::size_t>(i)]);
            }
        }
        body += "  <path d=\"" + d + "\" " + paint + "/>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
           "  <title>Quorvane</title>\n" +
           (defs.empty() ? "" : "  <defs>\n" + defs + "  </defs>\n") + body + "</svg>\n";
}

// ---- PNG ----

QColor qcolour(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(0xff000000u | rgb)); }

QBrush brush(const Fill& f) {
    switch (f.kind) {
        case Fill::None: return Qt::NoBrush;
        case Fill::Solid: return qcolour(f.rgb);
        case Fill::Linear: {
            QLinearGradient g(f.x1, f.y1, f.x2, f.y2);
            for (const Stop& s : f.stops) g.setColorAt(s.at, qcolour(s.rgb));
            return g;
        }
        case Fill::Radial: {
            QRadialGradient g(QPointF(f.x1, f.y1), f.r, QPointF(f.x2, f.y2));
            for (const Stop& s : f.stops) g.setColorAt(s.at, qcolour(s.rgb));
            return g;
        }
    }
    return Qt::NoBrush;
}

QImage png(const std::vector<Shape>& shapes, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / Units, size / Units);
    for (const Shape& s : shapes) {
        if (!s.drawnAt(size)) continue;
        p.setBrush(brush(s.fill));
        if (s.strokeWidth > 0) {
            const double width = std::max(s.strokeWidth, s.strokePixels * Units / size);
            p.setPen(QPen(qcolour(s.stroke), width, Qt::SolidLine, s.roundStroke ? Qt::RoundCap : Qt::FlatCap,
                          Qt::RoundJoin));
        } else {
            p.setPen(Qt::NoPen);
        }
        if (s.circle) {
            p.drawEllipse(QPointF(s.cx, s.cy), s.radius, s.radius);
            continue;
        }
        QPainterPath path;
        for (const Step& step : s.path) {
            const auto& v = step.p;
            switch (step.op) {
                case 'M': path.moveTo(v[0], v[1]); break;
                case 'L': path.lineTo(v[0], v[1]); break;
                case 'Q': path.quadTo(v[0], v[1], v[2], v[3]); break;
                case 'C': path.cubicTo(v[0], v[1], v[2], v[3], v[4], v[5]); break;
                case 'Z': path.closeSubpath(); break;
            }
        }
        p.drawPath(path);
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: could not make %s\n", argv[0], argv[1]);
        return 1;
    }
    const std::vector<Shape> shapes = emblem();

    const QString svgPath = folder + QStringLiteral("/quorvane.svg");
    const std::string text = svg(shapes);
    std::FILE* file = std::fopen(qPrintable(svgPath), "wb");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file && std::fclose(file) != 0) written = false;
    if (!written) {
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], qPrintable(svgPath));
        return 1;
    }
    for (int size : PngSizes) {
        const QString path = QStringLiteral("%1/quorvane-%2.png").arg(folder).arg(size);
        if (!png(shapes, size).save(path, "PNG")) {
            std::fprintf(stderr, "%s: could not write %s\n", argv[0], qPrintable(path));
            return 1;
        }
    }
    return 0;
}
