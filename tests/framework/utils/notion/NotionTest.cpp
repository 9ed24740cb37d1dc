/*
 * Runs the Notion client against an HTTP server on the loopback interface and checks both the
 * requests it sends and the records it hands back. A test starts a client routine on a host
 * component and steps engine frames until the callback sets a flag. Meanwhile the server notes
 * each request and picks its answer by database id, with special ids for a broken, a refused and a
 * delayed answer. The notes and the release flag are shared with the server's threads, so they are
 * guarded by a mutex or atomic. Failures are checked through the engine log as well as through the
 * callback.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/utils/notion/Notion.h"
#include "platform/engine/GameObject.h"
#include "platform/http/LoopbackServer.h"
#include "support/EngineFixture.h"

using notion::Notion;
using notion::NotionSettings;
using namespace std::chrono_literals;

namespace {

// Expected in the Authorization header of the requests, and searched for in the log, where it must
// not appear.
constexpr const char* kToken = "secret_integration_token";

// Describes the columns of a database, so Kind and Tags use definition types that hold the list of
// possible options. Item below holds the values of one page instead.
struct Schema {
  notion::TitleProperty Name;
  notion::SelectPropertyDefinition Kind;
  notion::MultiSelectPropertyDefinition Tags;
  // The base record is enough where only common fields such as type are wanted. The number format
  // in the JSON is then skipped.
  notion::Property Price;
};
NOTION_FIELDS(Schema, Name, Kind, Tags, Price)

struct Item {
  notion::TitleProperty Name;
  notion::TextProperty Description;
  notion::NumberProperty Price;
  notion::CheckboxProperty Done;
  notion::SelectProperty Kind;
  notion::MultiSelectProperty Tags;
  notion::FormulaStringProperty Label;
  notion::DateProperty Due;
  notion::PeopleProperty Owner;
};
NOTION_FIELDS(Item, Name, Description, Price, Done, Kind, Tags, Label, Due, Owner)

const char* kSchema = R"json({
  "object": "database", "id": "db1", "created_time": "2026-01-01T10:00:00.000Z",
  "last_edited_time": "2026-01-03T10:00:00.000Z",
  "title": [{"type": "text", "text": {"content": "Items", "link": null},
             "annotations": {"bold": true, "italic": false, "strikethrough": false, "underline": false,
                             "code": false, "color": "default"},
             "plain_text": "Items", "href": null}],
  "properties": {
    "Name": {"id": "title", "name": "Name", "type": "title", "title": {}},
    "Kind": {"id": "k%3D", "name": "Kind", "type": "select",
             "select": {"options": [{"id": "o1", "name": "Fruit", "color": "red"},
                                    {"id": "o2", "name": "Tool", "color": "blue"}]}},
    "Tags": {"id": "t", "type": "multi_select", "multi_select": {"options": [{"id": "g", "name": "new", "color": "green"}]}},
    "Price": {"id": "p", "type": "number", "number": {"format": "dollar"}}
  }})json";

// The first page has a value for each field of Item. The second holds the empty forms: a title
// with only a link, null values, empty lists, and no Due key at all.
const char* kQuery = R"json({
  "object": "list", "has_more": true, "next_cursor": "cursor-2",
  "results": [
    {"object": "page", "id": "page-1", "created_time": "2026-01-01T10:00:00.000Z", "last_edited_time": "2026-01-02T10:00:00.000Z",
     "properties": {
       "Name": {"id": "title", "type": "title", "title": [{"type": "text", "text": {"content": "Apple", "link": null}, "plain_text": "Apple"}]},
       "Description": {"id": "d", "type": "rich_text", "rich_text": [{"plain_text": "Red and round"}]},
       "Price": {"id": "p", "type": "number", "number": 1.5},
       "Done": {"id": "c", "type": "checkbox", "checkbox": true},
       "Kind": {"id": "k", "type": "select", "select": {"id": "o1", "name": "Fruit", "color": "red"}},
       "Tags": {"id": "t", "type": "multi_select", "multi_select": [{"name": "new"}, {"name": "sweet"}]},
       "Label": {"id": "f", "type": "formula", "formula": {"type": "string", "string": "Apple (Fruit)"}},
       "Due": {"id": "u", "type": "date", "date": {"start": "2026-02-01", "end": null}},
       "Owner": {"id": "w", "type": "people", "people": [{"object": "user", "id": "u1", "name": "Ada", "person": {"email": "ada@example.org"}}]}
     }},
    {"object": "page", "id": "page-2",
     "properties": {
       "Name": {"type": "title", "title": [{"type": "text", "text": {"content": "", "link": "https://example.org/x"}}]},
       "Description": {"type": "rich_text", "rich_text": []},
       "Price": {"type": "number", "number": null},
       "Done": {"type": "checkbox", "checkbox": false},
       "Kind": {"type": "select", "select": null},
       "Tags": {"type": "multi_select", "multi_select": []},
       "Label": {"type": "formula", "formula": {"type": "string", "string": null}},
       "Owner": {"type": "people", "people": []}
     }}
  ]})json";

// The second user is a bot with a null avatar and no person object, which covers the absent fields
// of a user record.
const char* kUsers = R"json({
  "object": "list",
  "results": [
    {"object": "user", "id": "u1", "type": "person", "name": "Ada", "avatar_url": "https://example.org/a.png",
     "person": {"email": "ada@example.org"}},
    {"object": "user", "id": "b1", "type": "bot", "name": "Importer", "avatar_url": null, "bot": {}}
  ]})json";

// One request as the server received it, copied out so that tests can inspect it after the handler
// has returned.
struct Seen {
  std::string method;
  std::string path;
  std::string id;
  std::string body;
  std::string authorization;
  std::string contentType;
  std::string revision;
};

// Does nothing itself. It is a component to start routines on, and its lifetime bounds theirs.
class Host : public engine::Behaviour {};

class NotionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Creates the component on which RunRoutine starts its routines.
    host = engine::GameObject::Create("Host")->AddComponent<Host>();
    // Shared by the three routes: it records the request, then chooses the answer from the id
    // first and the method second. A special id therefore behaves the same for a GET and for a
    // query.
    auto answer = [this](const httplib::Request& req, httplib::Response& res, const std::string& id) {
      {
        // The lock covers only the note. If it were held through the slow branch below, requests()
        // would block until that answer was released.
        std::lock_guard lock(mutex);
        seen.push_back({req.method, req.path, id, req.body, req.get_header_value("Authorization"),
                        req.get_header_value("Content-Type"), req.get_header_value("Notion-Version")});
      }
      if (id == "broken") {
        // Cut off in the middle of an object, so it arrives as a normal answer that cannot be
        // parsed.
        res.set_content(R"({"results": [{"id": "page-1", "properties": )", "application/json");
      } else if (id == "forbidden") {
        // The error body is itself a valid JSON object, so this case tests the status and not the
        // parser.
        res.status = 401;
        res.set_content(
            R"({"object": "error", "status": 401, "code": "unauthorized", "message": "API token is invalid."})",
            "application/json");
      } else if (id == "slow") {
        // Holds the answer until the test sets release, polling every 5 ms. The limit of 5 seconds
        // keeps a failed test from blocking the server for good.
        auto end = std::chrono::steady_clock::now() + 5s;
        while (!release && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
        res.set_content(kSchema, "application/json");
      } else if (req.method == "POST") {
        res.set_content(kQuery, "application/json");
      } else {
        res.set_content(kSchema, "application/json");
      }
    };
    // The group takes everything between the prefix and /query, slashes included, so an id with
    // unusual characters reaches the test whole.
    server.server.Post(R"(/v1/databases/(.+)/query)", [answer](const httplib::Request& req, httplib::Response& res) {
      answer(req, res, req.matches[1].str());
    });
    server.server.Get(R"(/v1/databases/(.+))", [answer](const httplib::Request& req, httplib::Response& res) {
      answer(req, res, req.matches[1].str());
    });
    // The shared handler runs first to record the request. It also sets the schema as the body,
    // which the user list then replaces.
    server.server.Get("/v1/users/", [answer](const httplib::Request& req, httplib::Response& res) {
      answer(req, res, "");
      res.set_content(kUsers, "application/json");
    });
    // Started last, when the routes are in place and requests can be answered at once.
    server.Start();
  }
  void TearDown() override {
    // Frees a handler still waiting in the slow branch, so that shutdown need not wait for its
    // time limit.
    release = true;
    EngineTest::TearDown();
  }

  // Points a client at the test server. The port is known only after Start(), so this has to be
  // called from a test and not while the fixture is being built.
  NotionSettings Loopback(bool debug = false) {
    NotionSettings settings;
    settings.baseAddress = server.base() + "/";
    settings.debug = debug;
    return settings;
  }

  // Runs the routine on the host, frame by frame, until `done` or a few seconds.
  void RunRoutine(engine::Routine routine, const std::atomic<bool>& done) {
    // The routine is moved to the host, which then drives it. The caller keeps only the flag.
    host->StartRoutine(std::move(routine));
    // The 1 ms pause gives the server time to answer between frames. With 5000 rounds the wait
    // lasts at least 5 seconds before the test fails.
    for (int i = 0; i < 5000 && !done; ++i) {
      RunFrames(1);
      std::this_thread::sleep_for(1ms);
    }
    // A fatal assertion leaves only this helper, not the test that called it, so the checks after
    // the call still run on whatever was received.
    ASSERT_TRUE(done) << "the callback was not called";
  }

  // Returns a copy made under the lock, so the caller can inspect it while handlers go on adding
  // requests.
  std::vector<Seen> requests() {
    std::lock_guard lock(mutex);
    return seen;
  }

  bool LoggedAnywhere(const std::string& fragment) { return log.Contains(fragment); }

  Host* host = nullptr;
  std::atomic<bool> release{false};
  std::mutex mutex;
  std::vector<Seen> seen;
  // Declared last and so destroyed first, while the mutex, the notes and the release flag used by
  // its handlers still exist.
  testing_support::LoopbackServer server;
};

TEST_F(NotionTest, AddressesDefaultToThePublicEndpoint) {
  Notion client("key");
  EXPECT_EQ(client.rootUrl(), "https://api.notion.com/v1");
  EXPECT_EQ(client.urlDB(), "https://api.notion.com/v1/databases");
  EXPECT_EQ(client.urlUsers(), "https://api.notion.com/v1/users");
  EXPECT_FALSE(client.debug());

  NotionSettings noSlash;
  // Loopback() adds a trailing slash and this address has none. Both forms must give a single
  // slash before v1.
  noSlash.baseAddress = "http://127.0.0.1:9";
  EXPECT_EQ(Notion("key", noSlash).rootUrl(), "http://127.0.0.1:9/v1");
}

TEST_F(NotionTest, WebRequestWithAuthBuildsGetOrPostWithTheThreeHeaders) {
  Notion client(kToken);
  // Compared as a whole vector, so order counts and an additional header would fail the test too.
  const std::vector<http::Header> headers = {
      {"Authorization", std::string("Bearer ") + kToken},
      {"Content-Type", "application/json"},
      {"Notion-Version", "2021-05-13"},
  };
  auto get = client.WebRequestWithAuth("https://h/x", notion::RequestType::GET, "{\"ignored\": 1}");
  EXPECT_EQ(get.method, http::Method::Get);
  EXPECT_EQ(get.url, "https://h/x");
  // A GET drops the body it was given; only a POST carries it.
  EXPECT_EQ(get.body, "");
  EXPECT_EQ(get.headers, headers);
  auto post = client.WebRequestWithAuth("https://h/y", notion::RequestType::POST, "{\"page_size\": 5}");
  EXPECT_EQ(post.method, http::Method::Post);
  EXPECT_EQ(post.body, "{\"page_size\": 5}");
  EXPECT_EQ(post.headers, headers);
}

TEST_F(NotionTest, DatabaseJsonIsAGetWithTokenTypeAndRevision) {
  Notion client(kToken, Loopback());
  std::string json;
  std::atomic<bool> done{false};
  // The text is stored before the flag is set. RunRoutine stops as soon as it sees the flag, so
  // the result has to be in place by then.
  RunRoutine(client.GetDatabaseJSON("db1", [&](const std::string& text) { json = text, done = true; }), done);
  // The untyped call hands over the body unchanged, without parsing or reformatting it.
  EXPECT_EQ(json, kSchema);
  auto r = requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].method, "GET");
  EXPECT_EQ(r[0].path, "/v1/databases/db1");
  EXPECT_EQ(r[0].authorization, std::string("Bearer ") + kToken);
  EXPECT_EQ(r[0].contentType, "application/json");
  EXPECT_EQ(r[0].revision, "2021-05-13");
}

TEST_F(NotionTest, QueryIsAPostWithoutAForm) {
  Notion client(kToken, Loopback());
  std::string json;
  std::atomic<bool> done{false};
  RunRoutine(client.QueryDatabaseJSON("db1", [&](const std::string& text) { json = text, done = true; }), done);
  EXPECT_EQ(json, kQuery);
  auto r = requests();
  // The answer says that more results exist and gives a cursor, yet one request is expected: the
  // client does not fetch further pages by itself.
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].method, "POST");
  EXPECT_EQ(r[0].path, "/v1/databases/db1/query");
  // With no form the body is empty, not an empty JSON object, and the content type is sent all the
  // same.
  EXPECT_EQ(r[0].body, "");
  EXPECT_EQ(r[0].authorization, std::string("Bearer ") + kToken);
  EXPECT_EQ(r[0].contentType, "application/json");
  EXPECT_EQ(r[0].revision, "2021-05-13");
}

TEST_F(NotionTest, PostJsonCarriesItsForm) {
  Notion client(kToken, Loopback());
  std::atomic<bool> done{false};
  // The form comes after the callback in the argument list, and this call takes a full address
  // instead of a database id.
  RunRoutine(client.PostJSON(
                 client.urlDB() + "/db1/query", [&](const std::string&) { done = true; }, R"({"page_size": 2})"),
             done);
  auto r = requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].body, R"({"page_size": 2})");
}

TEST_F(NotionTest, DatabaseSchemaParsesIntoTypedRecords) {
  Notion client(kToken, Loopback());
  notion::Database<Schema> db;
  std::atomic<bool> done{false};
  // The callback gets a reference, so the record is copied out for the checks that follow.
  RunRoutine(client.GetDatabase<Schema>("db1", [&](const notion::Database<Schema>& d) { db = d, done = true; }), done);
  EXPECT_EQ(db.id, "db1");
  EXPECT_EQ(db.created_time, "2026-01-01T10:00:00.000Z");
  EXPECT_EQ(db.last_edited_time, "2026-01-03T10:00:00.000Z");
  ASSERT_EQ(db.title.size(), 1u);
  EXPECT_EQ(db.title[0].plain_text, "Items");
  EXPECT_EQ(db.title[0].type, "text");
  // The text part may be absent, so this has to stop the test before the next line dereferences
  // it.
  ASSERT_TRUE(db.title[0].text);
  EXPECT_EQ(db.title[0].text->ToString(), "Items");
  EXPECT_TRUE(db.title[0].annotations.bold);
  EXPECT_EQ(db.title[0].annotations.color, "default");
  EXPECT_EQ(db.title[0].href, "");
  // The schema's title is an object where the value record has a list: skipped.
  EXPECT_EQ(db.properties.Name.type, "title");
  EXPECT_EQ(db.properties.Name.Value(), std::nullopt);
  // Ids are kept exactly as sent. The percent sequence is not decoded.
  EXPECT_EQ(db.properties.Kind.id, "k%3D");
  ASSERT_EQ(db.properties.Kind.select.options.size(), 2u);
  EXPECT_EQ(db.properties.Kind.select.options[1].name, "Tool");
  EXPECT_EQ(db.properties.Kind.select.options[1].color, "blue");
  ASSERT_EQ(db.properties.Tags.multi_select.options.size(), 1u);
  EXPECT_EQ(db.properties.Tags.multi_select.options[0].id, "g");
  EXPECT_EQ(db.properties.Price.type, "number");
  // Skipping fields of the wrong type, such as the title above, does not count as a failed read
  // and leaves no error in the log.
  EXPECT_FALSE(LoggedAnywhere("could not read"));
}

TEST_F(NotionTest, PageQueryParsesIntoTypedRecordsWithAbsentValues) {
  Notion client(kToken, Loopback());
  notion::DatabaseQueryResponse<Item> response;
  std::atomic<bool> done{false};
  RunRoutine(client.QueryDatabase<Item>(
                 "db1", [&](const notion::DatabaseQueryResponse<Item>& r) { response = r, done = true; }),
             done);
  // Fatal, because the lines below index both pages.
  ASSERT_EQ(response.results.size(), 2u);
  const Item& a = response.results[0].properties;
  EXPECT_EQ(response.results[0].id, "page-1");
  EXPECT_EQ(a.Name.Value(), "Apple");
  EXPECT_EQ(a.Description.Value(), "Red and round");
  EXPECT_EQ(a.Price.Value(), 1.5f);
  EXPECT_EQ(a.Price.ToString(), "1.5");
  EXPECT_TRUE(a.Done.Value());
  EXPECT_EQ(a.Done.ToString(), "True");
  EXPECT_EQ(a.Kind.Value().name, "Fruit");
  ASSERT_EQ(a.Tags.Value().size(), 2u);
  EXPECT_EQ(a.Tags.Value()[1].name, "sweet");
  EXPECT_EQ(a.Label.Value(), "Apple (Fruit)");
  EXPECT_EQ(a.Due.date.start, "2026-02-01");
  ASSERT_EQ(a.Owner.Value().size(), 1u);
  EXPECT_EQ(a.Owner.Value()[0].person.email, "ada@example.org");

  const Item& b = response.results[1].properties;
  // The title's content is empty, so its link stands in for it.
  EXPECT_EQ(b.Name.Value(), "https://example.org/x");
  // An empty text list gives an absent value, whereas the null formula string further down gives
  // an empty one. Code that reads these records has to treat the two differently.
  EXPECT_EQ(b.Description.Value(), std::nullopt);
  EXPECT_EQ(b.Price.Value(), 0.0f);
  EXPECT_EQ(b.Done.ToString(), "False");
  EXPECT_EQ(b.Kind.Value().name, "");
  EXPECT_TRUE(b.Tags.Value().empty());
  EXPECT_EQ(b.Label.Value(), "");
  // The second page has no Due key, so the date keeps its default empty fields.
  EXPECT_EQ(b.Due.date.start, "");
  EXPECT_TRUE(b.Owner.Value().empty());
}

TEST_F(NotionTest, UsersParseFromTheUsersAddress) {
  Notion client(kToken, Loopback());
  notion::DatabaseUsers users;
  std::atomic<bool> done{false};
  RunRoutine(client.GetUsers([&](const notion::DatabaseUsers& u) { users = u, done = true; }), done);
  auto r = requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].method, "GET");
  // The request path ends in a slash although urlUsers() does not. The server's route is
  // registered in the same form.
  EXPECT_EQ(r[0].path, "/v1/users/");
  EXPECT_EQ(r[0].authorization, std::string("Bearer ") + kToken);
  ASSERT_EQ(users.results.size(), 2u);
  EXPECT_EQ(users.results[0].id, "u1");
  EXPECT_EQ(users.results[0].type, "person");
  EXPECT_EQ(users.results[0].name, "Ada");
  EXPECT_EQ(users.results[0].avatar_url, "https://example.org/a.png");
  EXPECT_EQ(users.results[0].person.email, "ada@example.org");
  EXPECT_EQ(users.results[1].type, "bot");
  EXPECT_EQ(users.results[1].avatar_url, "");
  EXPECT_EQ(users.results[1].person.email, "");
}

TEST_F(NotionTest, ServerNotRunningHandsAnEmptyTextAndLogsTheFailure) {
  NotionSettings settings;
  // Nothing listens on this port, so the connection itself fails and there is no status or body to
  // report.
  settings.baseAddress = "http://127.0.0.1:" + std::to_string(testing_support::UnusedPort()) + "/";
  Notion client(kToken, settings);
  // An optional, so that a callback with an empty text can be told from no callback at all.
  std::optional<std::string> json;
  std::atomic<bool> done{false};
  RunRoutine(client.GetDatabaseJSON("db1", [&](const std::string& text) { json = text, done = true; }), done);
  EXPECT_EQ(json, "");
  EXPECT_TRUE(LoggedAnywhere("[Notion]GET " + client.urlDB() + "/db1 failed: "));

  notion::DatabaseQueryResponse<Item> response;
  // Filled beforehand, so that an empty list afterwards proves the callback delivered a fresh
  // record.
  response.results.resize(1);
  std::atomic<bool> typedDone{false};
  RunRoutine(client.QueryDatabase<Item>(
                 "db1", [&](const notion::DatabaseQueryResponse<Item>& r) { response = r, typedDone = true; }),
             typedDone);
  EXPECT_TRUE(response.results.empty());
  // A typed call parses the empty text like any other answer, which adds this second message to
  // the one about the failed connection.
  EXPECT_TRUE(LoggedAnywhere("[Notion]could not read the answer of " + client.urlDB() + "/db1/query: empty answer"));
}

// A parse failure still ends in a callback, with a default record. Callers therefore cannot
// recognise it from the callback alone, and the log carries the reason.
TEST_F(NotionTest, MalformedAnswerGivesEmptyRecordsAndAClearError) {
  Notion client(kToken, Loopback());
  notion::DatabaseQueryResponse<Item> response;
  std::atomic<bool> done{false};
  RunRoutine(client.QueryDatabase<Item>(
                 "broken", [&](const notion::DatabaseQueryResponse<Item>& r) { response = r, done = true; }),
             done);
  EXPECT_TRUE(response.results.empty());
  bool found = false;
  for (const auto& line : log.lines()) {
    // Both fragments have to be in the same line, so that the address and the cause are reported
    // together.
    if (line.text.find("[Notion]could not read the answer of " + client.urlDB() + "/broken/query: ") !=
            std::string::npos &&
        line.text.find("parse error") != std::string::npos) {
      found = true;
      EXPECT_EQ(line.severity, engine::LogSeverity::Error);
    }
  }
  // Guards the loop above: if no line matched, its severity check would never run and the test
  // would pass without testing anything.
  EXPECT_TRUE(found);
}

TEST_F(NotionTest, ErrorAnswerParsesIntoEmptyFieldsAndIsReported) {
  Notion client(kToken, Loopback());
  notion::Database<Schema> db;
  // A value that the callback has to overwrite. Left empty, the check below would pass even if
  // nothing had been delivered.
  db.id = "stale";
  std::atomic<bool> done{false};
  RunRoutine(client.GetDatabase<Schema>("forbidden", [&](const notion::Database<Schema>& d) { db = d, done = true; }),
             done);
  EXPECT_EQ(db.id, "");
  EXPECT_TRUE(db.title.empty());
  EXPECT_EQ(db.properties.Kind.select.options.size(), 0u);
  // The status is reported even though the body could be parsed.
  EXPECT_TRUE(LoggedAnywhere("[Notion]GET " + client.urlDB() + "/forbidden answered 401"));
  // The body is a JSON object whose keys simply do not fill the checked fields, so the parser has
  // nothing to complain about.
  EXPECT_FALSE(LoggedAnywhere("could not read"));
}

TEST_F(NotionTest, DebugLogsMethodAddressAndJsonButNeverTheToken) {
  // Each message is expected exactly when debug is on, so comparing with the flag covers both its
  // presence and its absence.
  for (bool debug : {false, true}) {
    // Starts each round with an empty log, so that its checks see only the lines of the client
    // made below.
    log.Clear();
    Notion client(kToken, Loopback(debug));
    std::atomic<bool> done{false};
    std::atomic<bool> queried{false};
    RunRoutine(client.GetDatabase<Schema>("db1", [&](const notion::Database<Schema>&) { done = true; }), done);
    // The refused id makes the client log an error as well, which puts that message under the
    // token check too.
    RunRoutine(
        client.QueryDatabase<Item>("forbidden", [&](const notion::DatabaseQueryResponse<Item>&) { queried = true; }),
        queried);
    EXPECT_EQ(LoggedAnywhere("GET Requesting: " + client.urlDB() + "/db1"), debug);
    EXPECT_EQ(LoggedAnywhere("POST Requesting: " + client.urlDB() + "/forbidden/query"), debug);
    // This name is in the schema but not in the 401 answer, so it shows that the body of a
    // successful answer was logged.
    EXPECT_EQ(LoggedAnywhere("\"Fruit\""), debug);
    // Holds with debug on or off. The headers carry the token, so logging them would fail here.
    for (const auto& line : log.texts()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
  }
}

TEST_F(NotionTest, DatabaseIdStaysOnePathSegment) {
  Notion client(kToken, Loopback());
  std::atomic<bool> done{false};
  // Unescaped, the dots could be resolved as a step up and lead to the users address.
  RunRoutine(client.GetDatabaseJSON("../users", [&](const std::string&) { done = true; }), done);
  auto r = requests();
  ASSERT_EQ(r.size(), 1u);
  // Reached the database handler, with the whole id; the users list was not asked.
  EXPECT_EQ(r[0].id, "../users");
  std::atomic<bool> queried{false};
  // Unescaped, the question mark would start a query string and the number sign a fragment, so the
  // path would end after the a.
  RunRoutine(client.QueryDatabaseJSON("a?b#c/d", [&](const std::string&) { queried = true; }), queried);
  // Fetched again, because the earlier copy does not grow with new requests.
  r = requests();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].method, "POST");
  // The server sees the decoded id, including its slash, so the escaping loses nothing.
  EXPECT_EQ(r[1].id, "a?b#c/d");
}

TEST_F(NotionTest, RoutineStoppedBeforeTheAnswerNeverCallsBack) {
  Notion client(kToken, Loopback());
  bool called = false;
  // A separate object, so that it can be destroyed without touching the fixture's host.
  auto* other = engine::GameObject::Create("Other")->AddComponent<Host>();
  other->StartRoutine(client.GetDatabaseJSON("slow", [&](const std::string&) { called = true; }));
  // Lets the routine start and reach its wait. The slow answer cannot arrive yet, as release is
  // still false.
  RunFrames(3);
  engine().Destroy(other->gameObject());
  // Gives the engine frames in which to carry out the destruction before the answer is let go.
  RunFrames(3);
  release = true;
  // A missing call cannot be waited for, so this leaves a window of at least 100 ms in which a
  // late answer could still reach the callback.
  for (int i = 0; i < 50; ++i) {
    RunFrames(1);
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_FALSE(called);
}

TEST_F(NotionTest, ClientGoneWhileWaitingEndsTheRequestAsFailed) {
  // Held by pointer so that the client can be destroyed while its routine is still waiting on the
  // host.
  auto client = std::make_unique<Notion>(kToken, Loopback());
  // Taken now, because the client no longer exists when the log is checked.
  const std::string url = client->urlDB() + "/slow";
  notion::Database<Schema> db;
  db.id = "stale";
  std::atomic<bool> done{false};
  // Started directly instead of through RunRoutine, which would keep stepping frames and leave no
  // point at which to destroy the client.
  host->StartRoutine(
      client->GetDatabase<Schema>("slow", [&](const notion::Database<Schema>& d) { db = d, done = true; }));
  RunFrames(2);
  // The server still holds its answer, since release has not been set, so the callback expected
  // next comes from the shutdown and not from a reply.
  client.reset();
  for (int i = 0; i < 100 && !done; ++i) RunFrames(1);
  ASSERT_TRUE(done);
  // The typed callback gets an empty record here, the same outcome as for a connection that fails.
  EXPECT_EQ(db.id, "");
  EXPECT_TRUE(LoggedAnywhere("[Notion]GET " + url + " failed: client shut down"));
}

}  // namespace
