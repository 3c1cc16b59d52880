/*
 * Holds the changing half of the open format's state. The setters here compare, store and then
 * emit, so an equal value raises no signal and an observer reads the new state. Adopted rows live
 * in a list that DropRows searches by address.
 */
#include "document/open_format.h"

namespace document {

bool OpenFormat::SetName(const QString& name) {
    if (name_ == name)
        return false;
    name_ = name;
    emit NameChanged(name_);
    return true;
}

namespace {
// Takes the two texts; true when either differed.
bool TakePair(QString& first, QString& second, const QString& newFirst, const QString& newSecond) {
    // Both texts are stored before the caller emits, so a new width and height raise one signal
    // and no observer sees half the pair.
    if (first == newFirst && second == newSecond)
        return false;
    first = newFirst;
    second = newSecond;
    return true;
}
}  // namespace

void OpenFormat::SetPageSize(const QString& width, const QString& height) {
    if (TakePair(pageWidth_, pageHeight_, width, height))
        emit PageSizeChanged();
}

void OpenFormat::SetOffsets(const QString& x, const QString& y) {
    if (TakePair(offsetX_, offsetY_, x, y))
        emit OffsetsChanged();
}

void OpenFormat::SetOptions(const MenuOptions& options) {
    if (options_ == options)
        return;
    options_ = options;
    emit OptionsChanged();
}

void OpenFormat::SetOption(bool MenuOptions::*tick, bool on) {
    // Changed in a copy, because SetOptions compares with options_: ticking the member directly
    // would make the two equal and lose the signal.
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

void OpenFormat::DropRows(const boxes::BoxParamGrid* rows) {
    for (auto it = adopted_.begin(); it != adopted_.end(); ++it) {
        if (it->rows == rows) {
            // Out of the list first: what its end tells finds it gone.
            std::unique_ptr<QObject> owner = std::move(it->owner);
            adopted_.erase(it);
            // The erase invalidated the iterator, so the loop must end here; the rows are deleted
            // as owner leaves scope.
            return;
        }
    }
}

OpenFormat& Open() {
    // Rows still adopted when the program exits are deleted with this object.
    static OpenFormat open;
    return open;
}

}  // namespace document
