#pragma once
// A loaded list's signature checked on a thread of its own: gpg may take seconds, and the window
// keeps answering meanwhile. The verdict comes back on the window's thread, and only for the
// list loaded last: a check overtaken by another list, Clear All or the window's close is dropped.

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "lists/list_parts.h"
#include "lists/openpgp_signature.h"

namespace velk {

class TSignatureCheck {
 public:
  using TKeyringsOf = std::function<TKeyrings()>;
  using TDone = std::function<void(const TSignatureVerdict&)>;

  // Verdicts are given on `context`'s thread, through its event loop.
  explicit TSignatureCheck(QObject* context) : Context(context) {}
  // Waits for the checks still running; their verdicts are dropped.
  ~TSignatureCheck();
  TSignatureCheck(const TSignatureCheck&) = delete;
  TSignatureCheck& operator=(const TSignatureCheck&) = delete;

  // Checks the signature of the list at `path` read as `digest`, carrying its own signature or
  // not, with the keyrings `keyrings` finds (asked on the check's thread), then calls `done`,
  // unless Start or Forget came since.
  // Where the system starts no thread, the check runs at once on the caller's.
  void Start(const QString& path, bool ownSignature, const TListDigest& digest, const TKeyringsOf& keyrings,
             TDone done);
  // The check under way, if any, gives no verdict.
  void Forget();
  // A check has started whose verdict has not yet been given.
  bool Pending() const { return PendingTicket != 0; }

 private:
  struct TThread {
    std::thread Thread;
    std::shared_ptr<std::atomic<bool>> Ended;
  };
  void Deliver(uint64_t ticket, const TSignatureVerdict& verdict, const TDone& done);
  // Joins the threads that have given their verdict.
  void JoinEnded();

  QObject* Context;
  uint64_t LastTicket = 0;
  uint64_t PendingTicket = 0;  // 0: none
  std::vector<TThread> Threads;
};

}  // namespace velk
