#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/local_services/StandIn.h"

namespace panel_server {

// The local panel: A/B tests and their participants, with its state in
// <dir>/panel/ (mode 0600, written whole through a temporary file):
// "abtests.json", the seed, an array of tests {"id", "app_id", "name", "key",
// "test_percent", "status", "expression", "fields", "variants", "data", ...}
// with variants {"id", "key", "percentage", "data", ...}, and
// "participants.json", what it assigned, by user id and test key, and
// "registrations.jsonl", every registration body it took.
//
// Every request under /crm/ is signed: the headers "token", "timestamp"
// (milliseconds since the epoch) and "nonce", where the token is the bcrypt
// hash of key + "_" + timestamp + "_" + nonce. A token of another key or
// variant, a timestamp more than 300 s from the server's clock or a nonce
// seen within that window gets 401. Every answer carries "ret_code".
//
// POST /crm/abtests/participant {"bundle_id", "user_id", "user_data"}
// registers the user with every started test: a test's "expression", when
// set, names a user-data member that must be true (absent: missing data,
// else: condition not satisfied, neither stored); then a stable hash of the
// user id and the test key falls within "test_percent" (joined, in the
// variant the hash picks by the variants' percentages) or not (held out).
// A user asks again and gets the same places, no longer registered now.
// GET /crm/abtests?filters.bundle_id=&page_size=&page_number=[&min_status=]
// [&max_status=] lists the seed's tests, statuses by name.
//
// Surveys: "surveys.json", the seed, an array of surveys {"id", "app_id",
// "key", "status", "questions", ..., optional "operating_system" (0 for all)
// and "versions" (the app versions it is for; all without it), and
// "answers.json", the answers by survey id and user id.
// GET /surveys?filters.bundle_id=&filters.status=&filters.version=&pageSize=
// &pageNumber=&filters.operating_system= lists them; GET /survey_by_key
// ?bundle_id=&key= finds one (14000 when none); GET /survey/validate
// ?bundle_id=&survey_id=&user_id=&appsflyer_id=&token=&signature= answers
// "is_valid"; DELETE /survey/answer_by_participant?survey_id=&participant_id=
// &participant_appsflyer_id= forgets an answer (14000 when none).
// The web page /surveys/fill/{survey}/{user}/{attribution} is a small form;
// posting it keeps the answer and shows the completion link: a direct
// "survey" link whose sub5 is a fresh token and sub6 the HMAC-SHA256, under
// the server's secret, over bundle, survey, user, attribution and token.
//
// With the test hooks on, /test/ sets the seed, stalls the next replies,
// answers them with a status, a body that is not JSON or a "ret_code", and
// reads the request count and the participants.
class PanelServer final : public local_services::StandIn {
 public:
  // The state folder is "panel" beside the event log's file.
  PanelServer(std::string key, std::shared_ptr<local_services::EventLog> log, uint16_t port = 0);
  ~PanelServer() override;

  // A new panel key: 19 characters of letters, digits, "_" and "*", from the
  // OS's entropy.
  static std::string NewKey();

  void EnableTestHooks(bool on) { hooks_ = on; }
  // The bcrypt variant tokens must carry: "$2b$" (the default) or "$2a$".
  void SetTokenPrefix(std::string prefix);
  // The server's clock starts at this instant and runs on from there.
  void SetClock(double unixSeconds);
  const std::filesystem::path& stateDir() const { return dir_; }

  // Writes the seed as given (an array of tests).
  void SetSeed(const std::string& text);
  void StallNext(int milliseconds, int count = 1);
  void StatusNext(int status, std::string body, int count = 1);
  void GarbleNext(int count = 1);
  void RetCodeNext(std::string retCode, std::string msg, int count = 1);
  // Requests under /crm/ that reached the server, refused ones too.
  int RequestCount() const { return requests_; }
  // Writes the survey seed as given (an array of surveys).
  void SetSurveys(const std::string& text);
  // Validation requests that reached the server.
  int ValidateCount() const { return validates_; }
  // The completion link for this answer, as the fill page shows it.
  std::string CompletionLink(const std::string& bundle, const std::string& survey, const std::string& user,
                             const std::string& attribution, const std::string& token) const;
  // What it assigned: {user id: {test key: participation}}.
  nlohmann::json Participants() const;
  // Every registration body it took, in order ("registrations.jsonl").
  std::vector<nlohmann::json> Registrations() const;

 protected:
  void AddRoutes(local_services::Router& router) override;

 private:
  struct Trouble {
    enum Kind { Stall, Status, Garble, RetCode } kind;
    int number = 0;  // milliseconds or status
    std::string body;
    std::string msg;
  };

  double NowSeconds() const;
  // Empty when the request is signed with the key; otherwise why not.
  std::string CheckSignature(const local_services::HttpRequest& request);
  local_services::HttpResponse Signed(const local_services::HttpRequest& request,
                                      const std::function<local_services::HttpResponse()>& answer);
  local_services::HttpResponse Register(const local_services::HttpRequest& request);
  local_services::HttpResponse List(const local_services::HttpRequest& request);
  void AddHooks(local_services::Router& router);
  void AddSurveyRoutes(local_services::Router& router);
  local_services::HttpResponse ListSurveys(const local_services::HttpRequest& request);
  local_services::HttpResponse SurveyByKey(const local_services::HttpRequest& request);
  local_services::HttpResponse Validate(const local_services::HttpRequest& request);
  local_services::HttpResponse DeleteAnswer(const local_services::HttpRequest& request);
  local_services::HttpResponse FillPage(const local_services::HttpRequest& request);
  std::string Signature(const std::string& bundle, const std::string& survey, const std::string& user,
                        const std::string& attribution, const std::string& token) const;
  nlohmann::json Surveys() const;
  nlohmann::json Seed() const;

  std::filesystem::path dir_;
  std::atomic<bool> hooks_{false};
  std::atomic<int> requests_{0};
  std::atomic<int> validates_{0};
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::string prefix_ = "$2b$";
  double clockOffset_ = 0;
  std::vector<Trouble> trouble_;
  std::map<std::string, double> nonces_;  // nonce to when it came
};

}  // namespace panel_server
