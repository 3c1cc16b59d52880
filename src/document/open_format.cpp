#include "document/open_format.h"

namespace document {

bool OpenFormat::SetName(const QString& name) {
    if (name_ == name)
        return false;
    name_ = name;
    emit NameChanged(name_);
    return true;
}

OpenFormat& Open() {
    static OpenFormat open;
    return open;
}

}  // namespace document
