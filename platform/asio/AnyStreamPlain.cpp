// The plain TCP kind of AnyStream, and the customization points every kind shares.
#include <boost/asio/post.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include "platform/asio/AnyStream.h"
#include "platform/asio/StreamKindOf.h"

namespace netio {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;

class PlainKind final : public detail::StreamKindOf<beast::tcp_stream> {
 public:
  using StreamKindOf::StreamKindOf;

  void Handshake(bool, Done done) override {
    // Plain TCP has nothing to negotiate, yet done is posted rather than called here, so a handler
    // does not run inside the call that started it; the default error_code means success. The
    // lambda is mutable because calling a Completion empties it.
    asio::post(stream_.get_executor(), [done = std::move(done)]() mutable { done(error_code()); });
  }
};

}  // namespace

void beast_close_socket(AnyStream& stream) {
  // The error_code overload keeps a failed close from throwing.
  error_code ignored;
  stream.Tcp().socket().close(ignored);
}

void teardown(beast::role_type role, AnyStream& stream, error_code& ec) { stream.kind().Teardown(role, ec); }

AnyStream PlainStream(beast::tcp_stream tcp) { return AnyStream(std::make_unique<PlainKind>(std::move(tcp))); }

}  // namespace netio
