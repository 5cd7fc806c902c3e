#include "platform/x11_selection.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace velk {
namespace {

using TClock = std::chrono::steady_clock;

struct TFree {
  void operator()(void* p) const { free(p); }
};
template <typename T>
using TOwned = std::unique_ptr<T, TFree>;

// A property is fetched a megabyte at a time, so that no single reply is larger.
constexpr uint32_t kPartLongs = 256 * 1024;
// An answer sent in parts may take this many patiences in all: an owner sending a part just
// before each patience runs out would otherwise hold the reader for as long as it likes.
constexpr int kPatiencesForParts = 10;

// One property's whole value.
struct TProperty {
  bool Read = false;      // false when the connection failed or the value is too large
  bool TooLarge = false;
  xcb_atom_t Type = XCB_NONE;
  int Format = 0;
  QByteArray Data;
};

}  // namespace

struct TX11Selection::TState {
  xcb_connection_t* C = nullptr;
  xcb_window_t Root = XCB_NONE;
  int WakeFd = -1;
  xcb_atom_t Property = XCB_NONE;
  xcb_atom_t Incr = XCB_NONE;
  ~TState() {
    if (C) xcb_disconnect(C);
    if (WakeFd >= 0) close(WakeFd);
  }

  xcb_atom_t Intern(const QByteArray& name) const {
    TOwned<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, uint16_t(name.size()), name.constData()), nullptr));
    return r ? r->atom : XCB_NONE;
  }

  // Each read asks through a window of its own, destroyed after it: an answer that comes after
  // its question was given up goes to a window that is gone and can never pass for the next.
  struct TWindow {
    xcb_connection_t* C;
    xcb_window_t Id;
    TWindow(xcb_connection_t* c, xcb_window_t root) : C(c), Id(xcb_generate_id(c)) {
      const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;  // the parts of an answer in parts
      xcb_create_window(C, 0, Id, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                        XCB_CW_EVENT_MASK, &mask);
    }
    ~TWindow() {
      xcb_destroy_window(C, Id);
      xcb_flush(C);
    }
  };

  // The next event before `deadline`; null with `outcome` set when there is none.
  TOwned<xcb_generic_event_t> NextEvent(TClock::time_point deadline, const std::function<bool()>& abandoned,
                                        TSelectionOutcome& outcome) const {
    for (;;) {
      if (xcb_generic_event_t* e = xcb_poll_for_event(C)) return TOwned<xcb_generic_event_t>(e);
      if (xcb_connection_has_error(C)) {
        outcome = TSelectionOutcome::soNoDisplay;
        return nullptr;
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now());
      if (left.count() <= 0) {
        outcome = TSelectionOutcome::soNoAnswer;
        return nullptr;
      }
      pollfd fds[2] = {{xcb_get_file_descriptor(C), POLLIN, 0}, {WakeFd, POLLIN, 0}};
      poll(fds, 2, int(std::min<int64_t>(left.count(), INT32_MAX)));
      if (fds[1].revents & POLLIN) {
        uint64_t count;
        [[maybe_unused]] const ssize_t n = read(WakeFd, &count, sizeof count);
        if (abandoned && abandoned()) {
          outcome = TSelectionOutcome::soAbandoned;
          return nullptr;
        }
      }
    }
  }

  // Reads `property` of `window` whole and deletes it, which tells an owner sending in parts
  // to send the next.
  TProperty TakeProperty(xcb_window_t window, xcb_atom_t property) const {
    TProperty p;
    for (uint32_t offset = 0;;) {
      TOwned<xcb_get_property_reply_t> r(xcb_get_property_reply(
          C, xcb_get_property(C, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, offset, kPartLongs), nullptr));
      if (!r) return p;
      const int length = xcb_get_property_value_length(r.get());
      if (p.Data.size() + qint64(length) + qint64(r->bytes_after) > kMaxSelectionBytes) {
        p.TooLarge = true;
        break;
      }
      p.Type = r->type;
      p.Format = r->format;
      p.Data.append(static_cast<const char*>(xcb_get_property_value(r.get())), length);
      if (r->bytes_after == 0 || length == 0) {
        p.Read = true;
        break;
      }
      offset += uint32_t(length) / 4;  // a reply cut short ends on a whole 32-bit unit
    }
    xcb_delete_property(C, window, property);
    xcb_flush(C);
    return p;
  }

  QByteArray AtomName(xcb_atom_t atom) const {
    TOwned<xcb_get_atom_name_reply_t> r(xcb_get_atom_name_reply(C, xcb_get_atom_name(C, atom), nullptr));
    return r ? QByteArray(xcb_get_atom_name_name(r.get()), xcb_get_atom_name_name_length(r.get())) : QByteArray();
  }

  // Takes the parts an owner sends after an INCR reply until the empty part that ends them.
  void TakeParts(xcb_window_t window, std::chrono::milliseconds patience, const std::function<bool()>& abandoned,
                 TSelectionReply& reply) const {
    const TClock::time_point whole = TClock::now() + patience * kPatiencesForParts;
    TProperty all;
    for (;;) {
      const TClock::time_point deadline = std::min(whole, TClock::now() + patience);
      TOwned<xcb_generic_event_t> e = NextEvent(deadline, abandoned, reply.Outcome);
      if (!e) return;
      if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
      const auto* n = reinterpret_cast<const xcb_property_notify_event_t*>(e.get());
      if (n->window != window || n->atom != Property || n->state != XCB_PROPERTY_NEW_VALUE) continue;
      TProperty part = TakeProperty(window, Property);
      if (part.TooLarge || all.Data.size() + part.Data.size() > kMaxSelectionBytes) {
        reply.Outcome = TSelectionOutcome::soTooLarge;
        return;
      }
      if (!part.Read) {
        reply.Outcome = TSelectionOutcome::soNoDisplay;
        return;
      }
      if (part.Data.isEmpty()) break;
      all.Type = part.Type;
      all.Format = part.Format;
      all.Data += part.Data;
    }
    reply.Outcome = TSelectionOutcome::soAnswered;
    reply.Type = AtomName(all.Type);
    reply.Format = all.Format;
    reply.Data = std::move(all.Data);
  }
};

TX11Selection::TX11Selection(const QByteArray& display) : S(std::make_unique<TState>()) {
  S->WakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  int screen = 0;
  S->C = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screen);
  if (xcb_connection_has_error(S->C)) return;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(S->C));
  for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
  if (it.rem) S->Root = it.data->root;
  S->Property = S->Intern("VELK_SELECTION");
  S->Incr = S->Intern("INCR");
}

TX11Selection::~TX11Selection() = default;

bool TX11Selection::Connected() const {
  return S->WakeFd >= 0 && !xcb_connection_has_error(S->C) && S->Root != XCB_NONE && S->Property != XCB_NONE;
}

void TX11Selection::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = write(S->WakeFd, &one, sizeof one);
}

TSelectionReply TX11Selection::Convert(const QByteArray& selection, const QByteArray& target,
                                       std::chrono::milliseconds patience, const std::function<bool()>& abandoned) {
  TSelectionReply reply;
  if (!Connected()) return reply;
  xcb_connection_t* c = S->C;
  const xcb_atom_t selectionAtom = S->Intern(selection);
  const xcb_atom_t targetAtom = S->Intern(target);
  if (selectionAtom == XCB_NONE || targetAtom == XCB_NONE) return reply;
  TOwned<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selectionAtom), nullptr));
  if (!owner) return reply;
  if (owner->owner == XCB_NONE) {
    reply.Outcome = TSelectionOutcome::soNoOwner;
    return reply;
  }

  const TState::TWindow window(c, S->Root);
  xcb_convert_selection(c, window.Id, selectionAtom, targetAtom, S->Property, XCB_CURRENT_TIME);
  xcb_flush(c);
  const TClock::time_point deadline = TClock::now() + patience;
  xcb_atom_t property = XCB_NONE;
  while (property == XCB_NONE) {
    TOwned<xcb_generic_event_t> e = S->NextEvent(deadline, abandoned, reply.Outcome);
    if (!e) return reply;
    if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY) continue;
    const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(e.get());
    if (n->requestor != window.Id || n->selection != selectionAtom) continue;
    // An answer on another property than the one asked for is a refusal too: nothing else of
    // this window's is the owner's to write.
    if (n->property != S->Property) {
      reply.Outcome = TSelectionOutcome::soRefused;
      return reply;
    }
    property = n->property;
  }

  TProperty value = S->TakeProperty(window.Id, property);
  if (value.TooLarge) {
    reply.Outcome = TSelectionOutcome::soTooLarge;
  } else if (!value.Read) {
    reply.Outcome = TSelectionOutcome::soNoDisplay;
  } else if (value.Type == XCB_NONE) {
    reply.Outcome = TSelectionOutcome::soRefused;  // said it wrote the answer, but wrote none
  } else if (value.Type == S->Incr) {
    S->TakeParts(window.Id, patience, abandoned, reply);
  } else {
    reply.Outcome = TSelectionOutcome::soAnswered;
    reply.Type = S->AtomName(value.Type);
    reply.Format = value.Format;
    reply.Data = std::move(value.Data);
  }
  return reply;
}

QList<QByteArray> TX11Selection::TargetNames(const TSelectionReply& reply) {
  QList<QByteArray> names;
  if (!Connected() || reply.Outcome != TSelectionOutcome::soAnswered || reply.Format != 32 ||
      (reply.Type != "ATOM" && reply.Type != "TARGETS"))
    return names;
  const qsizetype count = std::min(reply.Data.size() / 4, kMaxTargets);
  // All the questions first, then the answers: one round trip, not one a form.
  QList<xcb_get_atom_name_cookie_t> cookies;
  for (qsizetype i = 0; i < count; ++i) {
    uint32_t atom;
    memcpy(&atom, reply.Data.constData() + i * 4, 4);
    cookies.append(xcb_get_atom_name(S->C, atom));
  }
  for (const xcb_get_atom_name_cookie_t& cookie : cookies) {
    TOwned<xcb_get_atom_name_reply_t> r(xcb_get_atom_name_reply(S->C, cookie, nullptr));
    if (r) names.append(QByteArray(xcb_get_atom_name_name(r.get()), xcb_get_atom_name_name_length(r.get())));
  }
  return names;
}

}  // namespace velk
