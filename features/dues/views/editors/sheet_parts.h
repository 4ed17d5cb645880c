#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QVBoxLayout;
class QWidget;

namespace qv::core::ui {
class PavButton;
class PavChoicePill;
class ThemedText;
}  // namespace qv::core::ui

// The pieces the dues editor sheets are made of.
namespace qv::dues {

// The sheet's column: margins for the sheet, no spacing of its own.
QVBoxLayout* editorColumn(QWidget* sheet);
core::ui::ThemedText* editorHeading(const QString& text);
core::ui::ThemedText* editorBody(const QString& text);
// "HOW IT ARRIVED": an eyebrow over a group of pills.
core::ui::ThemedText* editorEyebrow(const QString& text);
core::ui::PavChoicePill* editorPill(const QString& label, std::function<void()> action);
// The full-width primary button that closes the sheet with its result.
core::ui::PavButton* editorSubmit(const QString& key);
// Sets the button's label, and its action only while allowed (dimmed otherwise).
void setSubmit(core::ui::PavButton* button, const QString& label, std::function<void()> action, bool allowed);

}  // namespace qv::dues
