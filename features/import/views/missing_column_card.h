#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

namespace qv::importing {

// "It needs a and b. Download the template to see the exact header row."
QString missingColumnsBody(const QStringList& missing);

// The view of a file that lacks a required column, with "Try another file".
QWidget* missingColumnCard(const QStringList& missing, std::function<void()> startOver);

}  // namespace qv::importing
