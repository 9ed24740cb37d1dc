// The plain TCP kind of AnyStream, and the customization points every kind shares.
#include <boost/asio/post.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include "platform/asio/AnyStream.h"

namespace netio {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;

class PlainKind final : public StreamKind {
 public:
  explicit PlainKind(beast::tcp_stream tcp) : tcp_(std::move(tcp)) {}

  asio::any_io_executor Executor() override { return tcp_.get_executor(); }
  void ReadSome(std::vector<asio::mutable_buffer> buffers, IoDone done) override {
    tcp_.async_read_some(std::move(buffers), std::move(done));
  }
  void WriteSome(std::vector<asio::const_buffer> buffers, IoDone done) override {
    tcp_.async_write_some(std::move(buffers), std::move(done));
  }
  void Handshake(bool, Done done) override {
    asio::post(tcp_.get_executor(), [done = std::move(done)]() mutable { done(error_code()); });
  }
  void Teardown(beast::role_type role, Done done) override {
    using beast::websocket::async_teardown;
    async_teardown(role, tcp_, std::move(done));
  }
  void Teardown(beast::role_type role, error_code& ec) override {
    using beast::websocket::teardown;
    teardown(role, tcp_, ec);
  }
  beast::tcp_stream& Tcp() override { return tcp_; }

 private:
  beast::tcp_stream tcp_;
};

}  // namespace

void beast_close_socket(AnyStream& stream) {
  error_code ignored;
  stream.Tcp().socket().close(ignored);
}

void teardown(beast::role_type role, AnyStream& stream, error_code& ec) { stream.kind().Teardown(role, ec); }

AnyStream PlainStream(beast::tcp_stream tcp) { return AnyStream(std::make_unique<PlainKind>(std::move(tcp))); }

}  // namespace netio
