// SPDX-License-Identifier: GPL-3.0-or-later
// The control tables of the twelve calculator windows, as plain data: every
// control with its designed name, kind, caption, place and size, the tab
// order, and what each mode button enables, disables, renames and empties.
// The windows are built from these tables, and any other front end that lays
// a calculator out as its window is (the browser page) reads the same ones.
//
// Places and sizes are the designed ones in pixels of the client area; a
// front end whose font is wider than the designed one widens a caption to
// fit its text, never moves it. The fields a calculator reads and writes are
// named here as in the catalogue entry (calculators/catalogue.h), which says
// what each one means.
//   FindFormLayout("Form3") -> 308 x 216, Label4 "Effect size for difference
//       between two correlations" at (32, 28), ..., tab order Edit1 Edit2 Edit3
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quillmark {

enum class ControlKind : std::uint8_t {
    Title,        // navy, word-wrapped in its designed width; it names the window
    Caption,      // one line in the window's text colour
    NavyCaption,  // one line in navy: a result's caption, or a one-line title
    InputField,   // an edit box that takes typing
    ResultField,  // aqua, frameless, read-only; the program writes it
    ModeButton,   // a radio button choosing the calculator's mode
};

// How a caption too long for one line of its designed width breaks.
enum class CaptionWrap : std::uint8_t {
    None,     // one line; widens to fit its text
    InWidth,  // wraps in the designed width, grows downwards
    Widen,    // wraps, first widening up to maxWidth, then grows downwards
};

struct ControlLayout {
    std::string_view name;  // the designed name: "Edit6", "Label7", "RadioButton2"
    ControlKind kind;
    std::string_view caption;  // the initial text; empty for fields
    int left;
    int top;
    int width;
    int height;
    bool enabled = true;   // at start
    bool checked = false;  // a mode button checked at start
    CaptionWrap wrap = CaptionWrap::None;
    int maxWidth = 0;              // with CaptionWrap::Widen
    bool takesTyping = false;      // a result field that also takes typing (the next tick overwrites it)
    bool ownFont = false;          // a field whose font and text colour do not follow the window's
    bool clearOfPrevious = false;  // moved right, where needed, to clear the control before it

    // The table's modifiers: Input("Edit9", 184, 256).Disabled().
    constexpr ControlLayout Disabled() const { return With(&ControlLayout::enabled, false); }
    constexpr ControlLayout Checked() const { return With(&ControlLayout::checked, true); }
    constexpr ControlLayout TakesTyping() const { return With(&ControlLayout::takesTyping, true); }
    constexpr ControlLayout OwnFont() const { return With(&ControlLayout::ownFont, true); }
    constexpr ControlLayout ClearOfPrevious() const { return With(&ControlLayout::clearOfPrevious, true); }
    constexpr ControlLayout Wrapped(CaptionWrap how, int widest = 0) const {
        ControlLayout c = *this;
        c.wrap = how;
        c.maxWidth = widest;
        return c;
    }

private:
    constexpr ControlLayout With(bool ControlLayout::*flag, bool value) const {
        ControlLayout c = *this;
        c.*flag = value;
        return c;
    }
};

struct CaptionChange {
    std::string_view control;  // a caption
    std::string_view caption;  // its new text
};

// What choosing a mode does to the window, applied in this order: disable,
// enable, change captions, then empty fields one by one. Whatever it does
// not name keeps its state and text.
struct ModeEffect {
    std::string_view button;  // "RadioButton1"
    std::span<const std::string_view> disable;
    std::span<const std::string_view> enable;
    std::span<const CaptionChange> captions;
    std::span<const std::string_view> clear;
};

struct FormLayout {
    std::string_view component;  // "Form2", as in the catalogue entry
    int clientWidth;
    int clientHeight;
    std::span<const ControlLayout> controls;  // in creation order (which is also the drawing order)
    std::span<const std::string_view> tabOrder;
    std::span<const ModeEffect> modes;  // one per mode button; empty without modes
};

// The twelve layouts, in the launcher's order.
std::span<const FormLayout> FormLayouts();
// nullptr for an unknown component.
const FormLayout* FindFormLayout(std::string_view component);
// The control named `name`, or nullptr.
const ControlLayout* FindControl(const FormLayout& layout, std::string_view name);

}  // namespace quillmark
