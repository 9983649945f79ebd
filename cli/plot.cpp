// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/text.h"
#include "picture/picture_plan.h"

namespace quillmark::cli {

std::string NoPictureMessage(const CalculatorEntry& calculator, const ModeEntry& mode) {
    const PicturePlan& plan = PicturePlanOf(IdOf(mode));
    if (plan.from != PictureFrom::None) return "";
    constexpr std::string_view kPrefix = "No picture: ";
    std::string_view why = plan.note;
    if (why.starts_with(kPrefix)) why.remove_prefix(kPrefix.size());
    std::string who(calculator.name);
    if (!mode.name.empty()) who += " in mode " + std::string(mode.name);
    return who + " draws no picture: " + std::string(why);
}

int WritePlot(const ModeEntry& mode, const Evaluation& own, std::span<const double> standardValues,
              std::string_view file, std::FILE* err) {
    const PictureCase picture = PictureOfCase(mode, own, standardValues);
    if (!picture.picture) {
        PrintLine(err, picture.note);
        return 1;
    }
    const std::string svg = EffectPictureSvg(*picture.picture);
    const std::string path(file);
    const std::string partial = path + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    bool written = out && std::fwrite(svg.data(), 1, svg.size(), out) == svg.size();
    const int error = errno;
    if (out) written = std::fclose(out) == 0 && written;
    if (!written || std::rename(partial.c_str(), path.c_str()) != 0) {
        const int cause = written ? errno : error;
        if (out) std::remove(partial.c_str());
        PrintLine(err, "cannot write " + Quoted(file) + ": " + std::strerror(cause));
        return 2;
    }
    return 0;
}

}  // namespace quillmark::cli
