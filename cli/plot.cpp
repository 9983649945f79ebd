// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plot.h"

#include "cli/safe_file.h"
#include "cli/text.h"
#include "picture/picture_plan.h"

namespace quillmark::cli {

std::string NoPictureMessage(const CalculatorEntry& calculator, const ModeEntry& mode) {
    const PicturePlan& plan = PicturePlanOf(IdOf(mode));
    if (plan.from != PictureFrom::None) return "";
    constexpr std::string_view kPrefix = "No picture: ";
    std::string_view why = plan.note;
    // The sentence built below already says that no picture is drawn, so a note starting with the
    // prefix loses it; other notes are used whole.
    if (why.starts_with(kPrefix)) why.remove_prefix(kPrefix.size());
    std::string who(calculator.name);
    if (!mode.name.empty()) who += " in mode " + std::string(mode.name);
    return who + " draws no picture: " + std::string(why);
}

int WritePlot(const ModeEntry& mode, const Evaluation& own, std::span<const double> standardValues,
              std::string_view file, std::FILE* err) {
    const PictureCase picture = PictureOfCase(mode, own, standardValues);
    // Returning before the write leaves an existing file at this path untouched when there is
    // nothing to draw.
    if (!picture.picture) {
        PrintLine(err, picture.note);
        return 1;
    }
    // The SVG is complete in memory before the file is touched.
    const std::string message = WriteFileSafely(std::string(file), EffectPictureSvg(*picture.picture));
    if (message.empty()) return 0;
    PrintLine(err, message);
    return 2;
}

}  // namespace quillmark::cli
