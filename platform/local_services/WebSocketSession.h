#pragma once

// One WebSocket connection after its upgrade, over a plain or a TLS stream:
// the upgrade's answer and the writes in WebSocketAccept.cpp, the reads and
// the end in WebSocketFrames.cpp, so neither unit passes the budget.
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <memory>
#include <string>

#include "platform/local_services/Upgrade.h"

namespace local_services::detail {

class WebSocketSession : public SocketPeer,
                         public LiveConnection,
                         public std::enable_shared_from_this<WebSocketSession> {
 public:
  WebSocketSession(netio::AnyStream stream, SocketAccept accept, std::string peer, const ServeContext& context);

  void Run(UpgradeRequest request);
  void Send(std::string text) override;
  void Close(std::string reason) override;
  const std::string& peer() const override { return peer_; }
  void Abort() override;

 private:
  void Read();
  std::string WhyEnded(boost::beast::error_code ec) const;
  void Write();
  void SendClose();
  void Finish(const std::string& reason);

  boost::beast::websocket::stream<netio::AnyStream> ws_;
  boost::beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  SocketAccept accept_;
  std::string peer_;
  const ServeContext& context_;
  bool closing_ = false;
  bool finished_ = false;
  bool accepted_ = false;  // writes wait until the upgrade answer has left
  std::string closeReason_;
};

}  // namespace local_services::detail
