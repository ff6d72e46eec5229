// SPDX-License-Identifier: GPL-2.0-or-later
// render SCREEN: a screen as the program paints it over the archive, as a PNG or as the
// texts it writes, with no display needed.
#include <QGuiApplication>
#include <ostream>
#include <string_view>

#include "data/ProgramState.h"
#include "store/ArchiveStore.h"
#include "pictures/PngPicture.h"
#include "pictures/ScreenRender.h"
#include "tool/ToolCommands.h"
#include "tool/ToolHelpers.h"

namespace quorvane {
namespace {

// Turns a screen name and its options into either a scaled PNG or a listing of the painted texts.
// runRender checks in stages: first the command line alone, then the archive, then the settings
// against the number of draws, and only after that does it build a program state and paint. Faults
// in what was typed go through misuse, those of the archive, the build or the output through
// refuse. The row in renderCommand ties the accepted options to runRender.
constexpr int MaxRenderScale = 8;

// The view borrows the array's storage, so the QByteArray must outlive it. The size is passed
// along because PNG data contains zero bytes and cannot be measured as a C string.
std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

int runRender(const Invocation& call, std::ostream& out, std::ostream& err) {
    // files[0] is there because the command's row asks for exactly one argument and readInvocation
    // turns down anything else.
    const RenderedScreen* screen = findRenderedScreen(call.files[0]);
    if (screen == nullptr) {
        return misuse(err, "unknown screen '" + call.files[0] + "'; the screens are " + renderedScreenNames());
    }
    const bool texts = call.has("--texts");
    const std::string* file = call.value("-o");
    // Past these checks exactly one of --texts and -o was given; the picture branch relies on that
    // when it dereferences file without a test.
    if (texts && file != nullptr) return misuse(err, "render writes a picture (-o FILE.png) or the texts (--texts), not both");
    if (!texts && file == nullptr) return misuse(err, "render needs -o FILE.png, or --texts");
    if (texts && call.has("--scale")) return misuse(err, "--scale is for the picture; --texts gives the screen's own coordinates");

    // Starts at 1 because readNumbers leaves the target alone when --scale is absent. A value that
    // is no number empties it, but then the reason is returned before *scale is read.
    std::optional<int> scale = 1;
    ScreenSettings settings;
    if (const std::optional<std::string> why = readNumbers(call, {{"--scale", &scale}})) return misuse(err, *why);
    if (const std::optional<std::string> why = readScreenSettings(call, settings)) return misuse(err, *why);
    // Both ends are allowed: 1 and 8 pass, 0 and 9 are turned down. At 8 the 640 by 440 picture
    // becomes 5120 by 3520 pixels.
    if (*scale < 1 || *scale > MaxRenderScale) {
        return misuse(err, "--scale " + std::to_string(*scale) + " is out of range: it must be 1.." +
                               std::to_string(MaxRenderScale));
    }

    ArchiveLoad archive = loadArchive();
    if (archive.fault) return refuse(err, toStd(*archive.fault));
    // Needs the draw count, so it waits for the archive, and it must stay ahead of the move of
    // archive.draws into the state.
    if (const std::optional<std::string> why = checkSettings(*screen, settings, archive.draws.DrawCount)) {
        return misuse(err, *why);
    }
    const ScreenTable* table = renderedTable(*screen);
    if (table == nullptr) return refuse(err, std::string(screen->name) + " is not part of this build of Quorvane.");
    // Text is laid out with the program's own font, which needs a graphical application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        // The cast gives null for a plain QCoreApplication as well as for none at all. main
        // creates the graphical kind only when archiveToolPaints says so for the arguments.
        return refuse(err, "render needs a QGuiApplication; this one cannot paint.");
    }

    // The draws are moved out here, so archive.draws must not be read from this point on.
    ProgramState state = startingState(std::move(archive.draws));
    openRenderedScreen(*screen, settings, state);
    if (texts) {
        out << paintedTexts(*table, state);
        // Buffered output may fail only when it is flushed, so the stream is tested after the
        // flush, not before.
        out.flush();
        return out ? ToolDone : refuse(err, "the texts could not be written to standard output.");
    }

    const QImage image = paintClientArea(*table, state);
    const QByteArray png = pngPicture(image, *scale);
    if (png.isEmpty()) return refuse(err, "the picture could not be made.");
    // With "-" the PNG bytes are all that goes to standard output; the "Wrote" line below would
    // end up inside the picture.
    if (*file == "-") {
        out.write(png.constData(), png.size());
        out.flush();
        return out ? ToolDone : refuse(err, "the picture could not be written to standard output.");
    }
    if (const std::optional<QString> failed = writeFileAtomically(fromArgument(*file), viewOf(png))) {
        return refuse(err, *file + " could not be written: " + toStd(*failed));
    }
    // The image itself is unscaled, so its sides are multiplied here: --scale 2 reports 1280 by
    // 880 pixels.
    out << "Wrote " << *file << " (" << screen->name << ", " << image.width() * *scale << " by "
        << image.height() * *scale << " pixels).\n";
    return ToolDone;
}

}  // namespace

const Subcommand& renderCommand() {
    static const Subcommand command{
        "render", "SCREEN (-o FILE.png [--scale K] | --texts) [--number N] [--span S] [--draw I]",
        "Paint a screen as Quorvane shows it for the archive, with no display needed,\n"
        "into a PNG of 640 by 440 pixels (FILE \"-\": standard output), or K times\n"
        "larger with square pixels (K 1..8). The picture is the screen's drawing area;\n"
        "its push buttons and menus are not part of it. --texts prints instead every text\n"
        "the screen writes, in drawing order: x y R,G,B \"text\" (a \" or \\ in a text\n"
        "is written \\\" or \\\\). The screen opens as from the main window, then:\n"
        "--number N tests number N (1..34) on regression, conjunction, patterns,\n"
        "  skipping, trend-graph;\n"
        "--span S shows span S (1..5: the past 200, 100, 50, 25, 10 draws; on skipping\n"
        "  6: all draws) on frequency, conjunction, skipping;\n"
        "--draw I selects draw I (0 the first) on chart-date, graph-date and their\n"
        "  frequency-chart and trend-graph (0 .. the last draw), and on entry-date and\n"
        "  data-entry (the last 200 draws and the next one).\n"
        "SCREEN: main, frequency, regression, conjunction, overdue, patterns, skipping,\n"
        "random, chart-date, entry-date, graph-date, frequency-chart, trend-graph,\n"
        "data-entry.",
        {"--texts"}, {"-o", "--scale", "--number", "--span", "--draw"}, 1, 1, runRender,
    };
    return command;
}

}  // namespace quorvane
