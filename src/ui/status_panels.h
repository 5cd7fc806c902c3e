#pragma once
// The status bar's panels: the selection's, the list's and the verdict's, which share the bar by
// what they hold, and the bar's note, shown in the place of the first two.

#include <QLabel>
#include <QString>
#include <functional>

namespace velk {

// A panel that shows its whole text while it has room for it, else the text cut short with "…"
// and the whole of it as its tip.
class TStatusPanel : public QLabel {
 public:
  // The text in the panel's format for a width too small for the whole of it, ending in "…";
  // empty where nothing of that kind fits.
  using TCut = std::function<QString(int width)>;

  TStatusPanel(QWidget* parent, Qt::TextFormat format, std::function<void()> changed);
  // `text` in the panel's format; `plain` is the same without markup, which a screen reader
  // reads and a cut panel shows, cut with "…", unless `cut` gives a text.
  void SetWholeText(const QString& text, const QString& plain, TCut cut = {});
  void SetWholeText(const QString& plain) { SetWholeText(plain, plain); }
  const QString& WholeText() const { return Whole; }
  // What the panel's tip tells beside the text; after the whole text where the panel cut it.
  void SetTip(const QString& tip);
  // The width that shows the whole text, or `text` in the panel's font and format.
  int NeededWidth() const { return Needed; }
  int NeededWidth(const QString& text) const;
  void Place(int x, int width);

 private:
  Qt::TextFormat Format;
  std::function<void()> Changed;
  QString Whole;
  QString Plain;
  QString Tip;
  TCut Cut;
  int Needed = 0;
  bool ShownWhole = true;  // the last Place showed the whole text
  void ShowTip();
};

class TStatusPanels : public QWidget {
 public:
  explicit TStatusPanels(QWidget* parent);
  TStatusPanel* const Selection;
  TStatusPanel* const List;
  TStatusPanel* const Verdict;  // rich text: its counts carry coloured dots
  TStatusPanel* const Note;     // the bar's message; empty when there is none

  // During a run the list's panel keeps room for `widestList` and the selection's panel takes
  // the rest, so neither moves while the run's texts change; after it, panels share by need.
  void HoldForRun(bool running, const QString& widestList = {});
  // Places the panels for their texts, the verdict's visibility and the bar's width.
  void Arrange();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool Running = false;
  int WidestListWidth = 0;
};

}  // namespace velk
