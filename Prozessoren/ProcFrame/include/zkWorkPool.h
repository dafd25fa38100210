#pragma once
// Working memory of a processor body kept from pass to pass with its capacity, so that a pass
// like the one before allocates nothing. The library holds the pieces: a band takes one that no
// other band holds, fills it, and gives it back when it ends; the next band takes the piece given
// back last, which on one thread is always the same one.
//
//   struct Work { std::vector<float> ring; };   // default-constructible, any members
//   auto work = zk::workPool<Work>().take();     // a piece for this band alone
//   work->ring.resize(n);                        // allocates only beyond earlier passes' sizes
//                                                // given back when `work` goes
//
// The pool is a static of the library that uses it, destroyed with the pieces it holds when the
// library unloads. A `thread_local` with a destructor would not do: for such an object the C
// library registers a thread-exit destructor, which keeps the library mapped while the thread
// lives, and the pool threads that run the bands (zkRowBands.h) live as long as the process, so a
// library loaded for one call could never be unloaded again.
//
// Pieces are handed out on any thread. There are as many as bands ever ran at the same time;
// taking one that is there and giving it back allocate nothing. Bodies that ask for the same type
// share its pieces, which is harmless: a piece is held by one band at a time and every body sets
// what it reads.
#include <mutex>
#include <utility>

namespace zk {

template <class T>
class WorkPool {
  struct Piece {
    T value{};
    Piece* next = nullptr;
  };

 public:
  // A piece held until the lease goes.
  class Lease {
   public:
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease(Lease&& o) noexcept : pool_(o.pool_), piece_(std::exchange(o.piece_, nullptr)) {}
    ~Lease() {
      if (piece_ != nullptr) pool_->give(piece_);
    }
    T& operator*() const { return piece_->value; }
    T* operator->() const { return &piece_->value; }

   private:
    friend class WorkPool;
    Lease(WorkPool* pool, Piece* piece) : pool_(pool), piece_(piece) {}
    WorkPool* pool_;
    Piece* piece_;
  };

  WorkPool() = default;
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;
  ~WorkPool() {
    while (free_ != nullptr) delete std::exchange(free_, free_->next);
  }

  // The piece given back last, or a new one when every piece is held. Throws std::bad_alloc when
  // the heap has no room for a new one.
  Lease take() {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      if (free_ != nullptr) return Lease(this, std::exchange(free_, free_->next));
    }
    return Lease(this, new Piece);
  }

 private:
  void give(Piece* piece) {
    const std::lock_guard<std::mutex> guard(lock_);
    piece->next = std::exchange(free_, piece);
  }

  std::mutex lock_;
  Piece* free_ = nullptr;  // the pieces not held, given back last first
};

// The library's pool of pieces of type T.
template <class T>
WorkPool<T>& workPool() {
  static WorkPool<T> pool;
  return pool;
}

}  // namespace zk
