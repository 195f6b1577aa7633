// ConnectionPool<C>: a fixed set of database connections shared by the request threads. A
// thread leases one for the length of a query and gives it back when the lease ends; with all
// of them out, the next thread waits. The pool owns the connections.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace rrlb {

template <class C>
class ConnectionPool {
 public:
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<C> c) : _pool(&pool), _c(std::move(c)) {}
    Lease(Lease&& o) noexcept : _pool(o._pool), _c(std::move(o._c)) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (_c) _pool->Return(std::move(_c));
    }
    C& operator*() const { return *_c; }
    C* operator->() const { return _c.get(); }

   private:
    ConnectionPool* _pool;
    std::unique_ptr<C> _c;
  };

  void Add(std::unique_ptr<C> c) { Return(std::move(c)); }

  Lease Acquire() {
    std::unique_lock lock(_m);
    _cv.wait(lock, [&] { return !_idle.empty(); });
    std::unique_ptr<C> c = std::move(_idle.back());
    _idle.pop_back();
    return Lease(*this, std::move(c));
  }

 private:
  void Return(std::unique_ptr<C> c) {
    {
      std::lock_guard lock(_m);
      _idle.push_back(std::move(c));
    }
    _cv.notify_one();
  }

  std::mutex _m;
  std::condition_variable _cv;
  std::vector<std::unique_ptr<C>> _idle;
};

}  // namespace rrlb
