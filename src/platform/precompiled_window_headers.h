#pragma once
// The library headers nearly every source file of the program includes,
// compiled once for all libraries with windows: parsing Qt's widget headers
// again for each file cost more than compiling the file's own code.
#include "platform/precompiled_headers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
