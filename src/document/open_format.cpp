#include "document/open_format.h"

namespace document {

bool OpenFormat::SetName(const QString& name) {
    if (name_ == name)
        return false;
    name_ = name;
    emit NameChanged(name_);
    return true;
}

void OpenFormat::SetPageSize(const QString& width, const QString& height) {
    if (pageWidth_ == width && pageHeight_ == height)
        return;
    pageWidth_ = width;
    pageHeight_ = height;
    emit PageSizeChanged();
}

void OpenFormat::SetOptions(const MenuOptions& options) {
    if (options_ == options)
        return;
    options_ = options;
    emit OptionsChanged();
}

void OpenFormat::SetOption(bool MenuOptions::*tick, bool on) {
    MenuOptions options = options_;
    options.*tick = on;
    SetOptions(options);
}

namespace {
bool IsOptionBox(int index) { return index >= 0 && index < kOptionBoxCount; }
}  // namespace

int OpenFormat::OptionBox(int index) const { return IsOptionBox(index) ? optionBoxes_[size_t(index)] : 0; }

void OpenFormat::SetOptionBox(int index, int value) {
    if (!IsOptionBox(index) || value < 0 || value > 2 || optionBoxes_[size_t(index)] == value)
        return;
    optionBoxes_[size_t(index)] = value;
    emit OptionBoxesChanged();
}

OpenFormat& Open() {
    static OpenFormat open;
    return open;
}

}  // namespace document
