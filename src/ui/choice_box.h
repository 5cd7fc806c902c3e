#pragma once
// The algorithm and encoding boxes. A box that takes the wheel while the pointer merely passes
// over it changes the algorithm with one notch meant for the list; these take focus only from a
// click or Tab, and the wheel only while they have it.

#include <QComboBox>

class QWheelEvent;

namespace velk {

class TChoiceBox : public QComboBox {
 public:
  explicit TChoiceBox(QWidget* parent);

 protected:
  // Without the focus the notch goes on to the parent, as if the box were not there.
  void wheelEvent(QWheelEvent* event) override;
};

}  // namespace velk
