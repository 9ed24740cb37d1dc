#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/async/Task.h"
#include "platform/http/HttpClient.h"

namespace testing_support {

// Answers a survey in the panel's web page as a player would; the
// completion link the page shows, empty when it shows none.
inline std::string AnswerSurveyPage(const std::string& panelUrl, const std::string& surveyId, const std::string& userId,
                                    const std::string& attributionId) {
  http::HttpClient web;
  http::Request request;
  request.method = http::Method::Post;
  request.url = panelUrl + "/surveys/fill/" + surveyId + "/" + userId + "/" + attributionId;
  request.body = "q1=Fine";
  async::Promise<std::pair<long, std::string>> promise;
  web.Send(std::move(request), [promise](const http::Transfer& t) mutable {
    promise.SetValue({t.statusCode(), t.error().empty() ? t.body() : t.error()});
  });
  const auto [status, body] = promise.GetTask().Wait();
  EXPECT_EQ(status, 200) << body;
  const std::string marker = "id=\"completion\" href=\"";
  const size_t at = body.find(marker);
  if (at == std::string::npos) return {};
  std::string link = body.substr(at + marker.size());
  link = link.substr(0, link.find('"'));
  for (size_t amp; (amp = link.find("&amp;")) != std::string::npos;) link.replace(amp, 5, "&");
  return link;
}

}  // namespace testing_support
