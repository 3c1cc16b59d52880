#pragma once
// RunInTransaction for a caller that tells the user why a write failed:
// a full disk is not a damaged database, and is said so.
#include <functional>

namespace store {

// RunInTransaction(body); osError, when given, receives the system's
// reason when the file failed (an errno value for platform::FileErrorText:
// ENOSPC for a full disk), 0 when the transaction failed for another
// reason or did not fail.
bool RunInTransaction(const std::function<void()>& body, int* osError);

}  // namespace store
