#pragma once
// Messages held back while some work runs (platform/tell/message_box.h).

namespace platform {

// While one lives, MsgBox shows and tells nothing. For work done out of
// the user's sight that repeats what is done in sight elsewhere (a label
// sheet running its records through the boxes): its messages belong to
// that moment, and a box here would stop a drawing half-way and let the
// user act under it.
class SilencedMessages {
public:
    SilencedMessages();
    ~SilencedMessages();
    SilencedMessages(const SilencedMessages&) = delete;
    SilencedMessages& operator=(const SilencedMessages&) = delete;
};

}  // namespace platform
