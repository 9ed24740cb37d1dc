/*
 * Implements the shared part of StreamKind by forwarding each call to one owned stream, leaving
 * Handshake to the derived kinds.
 */
#pragma once

// What every stream kind does alike over its own Asio stream: included only
// by AnyStreamPlain.cpp and AnyStreamTls.cpp.
#include <boost/beast/websocket/teardown.hpp>
#include <utility>
#include <vector>

#include "platform/asio/AnyStream.h"

namespace netio::detail {

template <class Stream>
class StreamKindOf : public StreamKind {
 public:
  // Passes its arguments on unchanged, so a tcp_stream alone builds the plain kind and a
  // tcp_stream with a TLS context the TLS one.
  template <class... Args>
  explicit StreamKindOf(Args&&... args) : stream_(std::forward<Args>(args)...) {}

  boost::asio::any_io_executor Executor() override { return stream_.get_executor(); }
  void ReadSome(std::vector<boost::asio::mutable_buffer> buffers, IoDone done) override {
    stream_.async_read_some(std::move(buffers), std::move(done));
  }
  void WriteSome(std::vector<boost::asio::const_buffer> buffers, IoDone done) override {
    stream_.async_write_some(std::move(buffers), std::move(done));
  }
  void Teardown(boost::beast::role_type role, Done done) override {
    using boost::beast::websocket::async_teardown;
    // Unqualified, so that besides Beast's general version argument-dependent lookup finds the
    // overload for the stream's own type.
    async_teardown(role, stream_, std::move(done));
  }
  void Teardown(boost::beast::role_type role, error_code& ec) override {
    using boost::beast::websocket::teardown;
    teardown(role, stream_, ec);
  }
  // Reaches the tcp_stream under TLS; a plain tcp_stream is its own lowest layer.
  boost::beast::tcp_stream& Tcp() override { return boost::beast::get_lowest_layer(stream_); }

 protected:
  Stream stream_;
};

}  // namespace netio::detail
