/*
 * StrongFocus denies focus by the wheel, so wheelEvent changes the choice only after a click or
 * Tab has focused the box.
 */
#include "ui/choice_box.h"

#include <QWheelEvent>

namespace velk {

TChoiceBox::TChoiceBox(QWidget* parent) : QComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }

void TChoiceBox::wheelEvent(QWheelEvent* event) {
  if (hasFocus())
    QComboBox::wheelEvent(event);
  else
    event->ignore();
}

}  // namespace velk
