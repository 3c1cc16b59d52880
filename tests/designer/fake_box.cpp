#include "fake_box.h"
