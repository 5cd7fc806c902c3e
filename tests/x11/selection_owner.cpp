/*
 * Holds X selections for tests on a connection of its own, answering requests on a thread of its
 * own. The constructor connects, makes a window to own the selections, interns their names and
 * takes them, then starts Serve. Serve polls the connection every 20 ms until the destructor sets
 * Stopping. Each selection request is logged by asking client under AskersLock, then passed to
 * Answer. Answer writes the data whole, or starts a transfer in parts that SendPart continues each
 * time the reader deletes the property.
 */
#include "x11/selection_owner.h"

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace velk::test {
namespace {

// The largest piece one request changes a property by, well within any server's request limit.
constexpr qsizetype kRequestBytes = 1024 * 1024;

// Tells the requestor its answer is in `property`, or that it was refused when that is XCB_NONE.
// Time, selection and target are copied from the request so the reader can match the reply to its
// question.
void Notify(xcb_connection_t* c, const xcb_selection_request_event_t& request, xcb_atom_t property) {
  xcb_selection_notify_event_t notify = {};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = property;
  xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
}

// Writes `data` to the property, a request's worth at a time.
void Write(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format,
           const QByteArray& data) {
  // The count given to the server is in items, not bytes: 8 bytes of format 32 are 2 items.
  // kRequestBytes is a multiple of 4, so no piece splits an item.
  const int unit = format / 8;
  qsizetype at = 0;
  // do-while, so empty data still replaces the property with zero items. The first piece replaces
  // any older contents, and later pieces append.
  do {
    const qsizetype bytes = std::min(kRequestBytes, data.size() - at);
    xcb_change_property(c, at == 0 ? XCB_PROP_MODE_REPLACE : XCB_PROP_MODE_APPEND, window, property, type,
                        uint8_t(format), uint32_t(bytes / unit), data.constData() + at);
    at += bytes;
  } while (at < data.size());
}

}  // namespace

TSelectionOwner::TSelectionOwner(const QByteArray& display, const QList<QByteArray>& selections,
                                 QList<TForm> forms, int partBytes)
    : C(xcb_connect(display.constData(), nullptr)), Forms(std::move(forms)), PartBytes(partBytes) {
  // A failed connection leaves no window, selections or thread, so Holds returns false and the
  // destructor only disconnects.
  if (xcb_connection_has_error(C)) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(C)).data;
  Window = xcb_generate_id(C);
  // A 1x1 input-only window, never mapped, serves only as the owner the server names.
  xcb_create_window(C, 0, Window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                    0, nullptr);
  for (const QByteArray& name : selections) Selections.append(Atom(name));
  TakeAgain();
  // The thread starts last, once every member it reads is set.
  Server = std::thread([this] { Serve(); });
}

TSelectionOwner::~TSelectionOwner() {
  // Serve checks the flag at least every 20 ms, so the join waits about that long.
  Stopping = true;
  if (Server.joinable()) Server.join();
  xcb_disconnect(C);
}

xcb_atom_t TSelectionOwner::Atom(const QByteArray& name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> r(
      xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, uint16_t(name.size()), name.constData()), nullptr), &free);
  return r ? r->atom : XCB_NONE;
}

bool TSelectionOwner::Holds() const {
  if (xcb_connection_has_error(C)) return false;
  for (const xcb_atom_t selection : Selections) {
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> r(
        xcb_get_selection_owner_reply(C, xcb_get_selection_owner(C, selection), nullptr), &free);
    if (!r || r->owner != Window) return false;
  }
  return true;
}

void TSelectionOwner::TakeAgain() {
  for (const xcb_atom_t selection : Selections) xcb_set_selection_owner(C, Window, selection, XCB_CURRENT_TIME);
  // A round trip: the server has made this the owner before any other program asks.
  free(xcb_get_input_focus_reply(C, xcb_get_input_focus(C), nullptr));
}

QList<uint32_t> TSelectionOwner::Askers() const {
  const std::lock_guard lock(AskersLock);
  return AskedBy;
}

uint32_t TSelectionOwner::ClientOf(uint32_t window) const {
  // Clearing the id bits leaves the client's base. With mask 0x001fffff, window 0x00c00005 gives
  // 0x00c00000.
  return window & ~xcb_get_setup(C)->resource_id_mask;
}

void TSelectionOwner::Serve() {
  pollfd p = {xcb_get_file_descriptor(C), POLLIN, 0};
  while (!Stopping && !xcb_connection_has_error(C)) {
    poll(&p, 1, 20);
    while (xcb_generic_event_t* e = xcb_poll_for_event(C)) {
      // The top bit marks events sent by another client, so it is dropped to handle those too.
      const uint8_t kind = e->response_type & 0x7f;
      if (kind == XCB_SELECTION_REQUEST) {
        const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(e);
        {
          const std::lock_guard lock(AskersLock);
          AskedBy.append(ClientOf(request.requestor));
        }
        // With no forms the question is logged but never answered, so the reader waits.
        if (!Forms.isEmpty()) Answer(request);
      } else if (kind == XCB_PROPERTY_NOTIFY) {
        const auto* n = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        const auto transfer = Transfers.find({n->window, n->atom});
        // The reader took the last part: the next one is due.
        if (n->state == XCB_PROPERTY_DELETE && transfer != Transfers.end())
          SendPart(n->window, n->atom, transfer->second);
      }
      free(e);
      // Flushing after each event sends its answer before the next wait.
      xcb_flush(C);
    }
  }
}

void TSelectionOwner::Answer(const xcb_selection_request_event_t& request) {
  const QByteArray target = [&] {
    std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&free)> r(
        xcb_get_atom_name_reply(C, xcb_get_atom_name(C, request.target), nullptr), &free);
    return r ? QByteArray(xcb_get_atom_name_name(r.get()), xcb_get_atom_name_name_length(r.get())) : QByteArray();
  }();
  if (target == "TARGETS") {
    // The list begins with TARGETS itself, then each form's target, as 32-bit atoms.
    QList<xcb_atom_t> targets = {request.target};
    for (const TForm& form : Forms) targets.append(Atom(form.Target));
    xcb_change_property(C, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32,
                        uint32_t(targets.size()), targets.constData());
    Notify(C, request, request.property);
    return;
  }
  const auto form = std::find_if(Forms.cbegin(), Forms.cend(), [&](const TForm& f) { return f.Target == target; });
  if (form == Forms.cend()) {
    Notify(C, request, XCB_NONE);
    return;
  }
  // With PartBytes 4 and 10 bytes of data, the reader gets INCR with size 10, then parts of 4, 4
  // and 2 bytes, then an empty part.
  if (PartBytes > 0 && form->Data.size() > PartBytes) {
    // The reader is told the size, and deletes the property to ask for each part.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Without property-change events on the reader's window, its deletions would never reach Serve
    // and no part would follow.
    xcb_change_window_attributes(C, request.requestor, XCB_CW_EVENT_MASK, &mask);
    const uint32_t size = uint32_t(form->Data.size());
    xcb_change_property(C, XCB_PROP_MODE_REPLACE, request.requestor, request.property, Atom("INCR"), 32, 1, &size);
    // A pending transfer on the same window and property is replaced.
    Transfers[{request.requestor, request.property}] = TTransfer{&*form, 0};
  } else {
    Write(C, request.requestor, request.property, Atom(form->Type), form->Format, form->Data);
  }
  Notify(C, request, request.property);
}

void TSelectionOwner::SendPart(xcb_window_t requestor, xcb_atom_t property, TTransfer& transfer) {
  const QByteArray part = transfer.Form->Data.mid(transfer.Sent, PartBytes);
  xcb_change_property(C, XCB_PROP_MODE_REPLACE, requestor, property, Atom(transfer.Form->Type),
                      uint8_t(transfer.Form->Format), uint32_t(part.size() / (transfer.Form->Format / 8)),
                      part.constData());
  transfer.Sent += part.size();
  // The reference is not used after this erase.
  if (part.isEmpty()) Transfers.erase({requestor, property});  // the empty part ends it
}

}  // namespace velk::test
