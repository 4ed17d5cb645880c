#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace qv::importing {

// "It needs a and b. Download the template to see the exact header row."
QString missingColumnsBody(const QStringList& missing);

// "Columns not recognised: name, e_mail." for the file's columns the flow
// does not read; none when there are none.
std::optional<QString> unknownColumnsText(const QStringList& unknown);

// The view of a file that lacks a required column, with the file's columns
// that were not recognised and "Try another file".
QWidget* missingColumnCard(const QStringList& missing, const QStringList& unknown, std::function<void()> startOver);

}  // namespace qv::importing
