#include "ui/signature_check.h"

#include <QMetaObject>

#include "engine/thread_start.h"
#include "lists/loaded_signature.h"

namespace velk {

TSignatureCheck::~TSignatureCheck() {
  // gpg's own time limit bounds the wait. The context is still whole here, and a verdict posted
  // to it is dropped with it.
  for (TThread& thread : Threads) thread.Thread.join();
}

void TSignatureCheck::Start(const QString& path, bool ownSignature, const TListDigest& digest, const TKeyringsOf& keyrings,
                            TDone done) {
  JoinEnded();
  const uint64_t ticket = ++LastTicket;
  PendingTicket = ticket;
  auto ended = std::make_shared<std::atomic<bool>>(false);
  // Called on the context's thread with the verdict; `this` lives as long as the context does.
  auto deliver = [this, ticket, done = std::move(done)](const TSignatureVerdict& verdict) {
    Deliver(ticket, verdict, done);
  };
  const auto check = [path, ownSignature, digest, keyrings] {
    return CheckLoadedListSignature(path, ownSignature, digest, keyrings());
  };
  const bool started = ThreadStarted([&] {
    // The context outlives the thread: its owner's destructor joins it first.
    std::thread thread([check, deliver, ended, context = Context] {
      const TSignatureVerdict verdict = check();
      QMetaObject::invokeMethod(context, [deliver, verdict] { deliver(verdict); }, Qt::QueuedConnection);
      *ended = true;
    });
    Threads.push_back({std::move(thread), ended});
  });
  // No thread to run on: the window waits this once, as velk-cli always does. The verdict still
  // comes through the event loop, after the caller has done what follows the start.
  if (!started)
    QMetaObject::invokeMethod(Context, [deliver, verdict = check()] { deliver(verdict); }, Qt::QueuedConnection);
}

void TSignatureCheck::Forget() { PendingTicket = 0; }

void TSignatureCheck::Deliver(uint64_t ticket, const TSignatureVerdict& verdict, const TDone& done) {
  JoinEnded();
  if (ticket != PendingTicket) return;
  PendingTicket = 0;
  done(verdict);
}

void TSignatureCheck::JoinEnded() {
  std::erase_if(Threads, [](TThread& thread) {
    if (!*thread.Ended) return false;
    thread.Thread.join();
    return true;
  });
}

}  // namespace velk
