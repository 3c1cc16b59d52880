#pragma once
// Whether DATA.mdb can be written: asked once at start, so that the user
// hears of a read-only file before any save fails into a log line.
namespace store {

// True when DATA.mdb opens but only for reading (the file cannot be
// written): every write would fail. False when it does not open at all,
// which OpenConn tells.
bool DatabaseReadOnly();

}  // namespace store
