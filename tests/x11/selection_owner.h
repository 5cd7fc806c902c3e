#pragma once
// A program holding X selections, on a connection and a thread of its own: it answers what is
// asked of them with the forms it was given, or never answers at all.

#include <QByteArray>
#include <QList>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include <xcb/xcb.h>

namespace velk::test {

class TSelectionOwner {
 public:
  struct TForm {
    QByteArray Target;  // what a reader asks for, e.g. UTF8_STRING
    QByteArray Type;    // the type the answer is given
    QByteArray Data;
    int Format = 8;
  };
  // No forms: an owner that takes every question and answers none. `partBytes` above zero:
  // answers longer than that are sent in parts of that size.
  TSelectionOwner(const QByteArray& display, const QList<QByteArray>& selections, QList<TForm> forms = {},
                  int partBytes = 0);
  ~TSelectionOwner();
  TSelectionOwner(const TSelectionOwner&) = delete;
  TSelectionOwner& operator=(const TSelectionOwner&) = delete;

  // Whether every selection was taken.
  bool Holds() const;
  // Takes the selections again, as a program does at each copy: readers are told of a change.
  void TakeAgain();
  // The X client that asked each question so far, in order, named by the base of its
  // resource ids; and the client that made `window`, named the same way.
  QList<uint32_t> Askers() const;
  uint32_t ClientOf(uint32_t window) const;

 private:
  struct TTransfer {
    const TForm* Form;
    qsizetype Sent;
  };
  xcb_atom_t Atom(const QByteArray& name);
  void Serve();
  void Answer(const xcb_selection_request_event_t& request);
  void SendPart(xcb_window_t requestor, xcb_atom_t property, TTransfer& transfer);

  xcb_connection_t* C;
  xcb_window_t Window = XCB_NONE;
  QList<xcb_atom_t> Selections;
  QList<TForm> Forms;
  int PartBytes;
  std::map<std::pair<xcb_window_t, xcb_atom_t>, TTransfer> Transfers;  // the serving thread's
  mutable std::mutex AskersLock;
  QList<uint32_t> AskedBy;  // under AskersLock
  std::atomic<bool> Stopping = false;
  std::thread Server;
};

}  // namespace velk::test
