// The cloud file storage against the real cloud server on loopback: readiness
// after the account, the access rules, the error mapping, round trips of the
// game's database, the bounds on what a downloaded object may decode to, and
// the failures of the wire.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/StorageServiceFixture.h"
#include "framework/utils/compression/CompressionUtils.h"
#include "platform/engine/WholeFile.h"
#include "save/database/DatabaseUtils.h"
#include "support/AllocationCounting.h"

namespace {

using StoreError = FirebaseStorageError;
// 1024 * 1024 bytes, the default bound for downloads here. The decoding test also uses it as the
// ceiling for a single allocation.
constexpr int64_t kLargestObject = 1048576;

class FirebaseStorageServiceTest : public cloud_testing::StorageServiceTest {
 protected:
  // Put together on each call from the current uid, so it is useful only once the account's id is
  // known.
  std::string SavePath() const { return "save_games/" + uid + "/save_data"; }

  // Collects what the callbacks report. An operation is done when it has either succeeded or
  // failed, and the message is the error's text except in the download address test, which keeps
  // the address there.
  struct Outcome {
    std::optional<StoreError> error;
    std::string message;
    std::optional<cloud::StorageMetadata> metadata;
    std::optional<ByteArray> bytes;
    bool succeeded = false;
    bool done() const { return succeeded || error.has_value(); }
  };
  // The callback writes through a reference, so the outcome must stay in place until the operation
  // has answered.
  static FirebaseStorageService::FailureCallback Failure(Outcome& o) {
    return [&o](StoreError e, const std::string& m) {
      o.error = e;
      o.message = m;
    };
  }
  static FirebaseStorageService::MetadataCallback WithMetadata(Outcome& o) {
    return [&o](const cloud::StorageMetadata& m) {
      o.metadata = m;
      o.succeeded = true;
    };
  }
  // Runs an operation; nothing may answer inside the call.
  Outcome Run(const std::function<void(Outcome&)>& operation) {
    Outcome o;
    operation(o);
    // Checked before any frame is run. A callback made inside the call would otherwise pass
    // unnoticed, because the wait below would simply end at once.
    EXPECT_FALSE(o.done()) << "a callback ran inside the call";
    EXPECT_TRUE(Until([&] { return o.done(); }));
    return o;
  }
  Outcome Upload(const std::string& path, const ByteArray& bytes, const cloud::CustomMetadata& metadata = {}) {
    return Run([&](Outcome& o) { storage->UploadFile(path, bytes, metadata, nullptr, WithMetadata(o), Failure(o)); });
  }
  // The bound is a parameter so that a test can ask for less than the stored object needs. The
  // bytes are copied out because the callback receives them by reference.
  Outcome Download(const std::string& path, int64_t largest = kLargestObject) {
    return Run([&](Outcome& o) {
      storage->DownloadFile(
          path, largest, nullptr,
          [&o](const ByteArray& b) {
            o.bytes = b;
            o.succeeded = true;
          },
          Failure(o));
    });
  }
  Outcome Metadata(const std::string& path) {
    return Run([&](Outcome& o) { storage->GetFileMetadata(path, WithMetadata(o), Failure(o)); });
  }

  // The bytes of the game's own database with `rows` records of `size` bytes.
  static ByteArray DatabaseBytes(int rows, size_t size) {
    // A database of its own, separate from the fixture's, so building test data does not disturb
    // the game state under test.
    DatabaseService database;
    database.OnInit();
    for (int i = 0; i < rows; ++i) {
      std::string text(size, 'a' + static_cast<char>(i % 26));
      // Every seventh character becomes a digit that depends on its position and row. Row 0 gets
      // 0, 7 and 4 at positions 0, 7 and 14. The rows differ from one another and are not one long
      // run of a letter, yet they still compress well.
      for (size_t k = 0; k < size; k += 7) text[k] = static_cast<char>('0' + (k * 31 + i) % 10);
      database.SetData("row_" + std::to_string(i), "\"" + text + "\"", false);
    }
    ByteArray bytes = DatabaseUtils::Serialize(Serializer::Protobuf, database.GetAll());
    database.OnDestroy();
    return bytes;
  }

 public:
  // Public because each test body is a class derived from this fixture and takes this method's
  // address through the fixture's name, which C++ does not allow for a protected member.
  void Initialized() { ++initializedCalls; }

 protected:
  int initializedCalls = 0;
};

TEST_F(FirebaseStorageServiceTest, EveryCallBeforeTheAccountIsReadyFailsLaterAndSendsNothing) {
  StartServices();
  ASSERT_FALSE(storage->IsInitialized());
  // The success callbacks are null, as only a failure can be the right answer here. The path is a
  // fixed one because no user id is available yet.
  const std::vector<std::function<void(Outcome&)>> calls = {
      [&](Outcome& o) {
        storage->UploadFile("save_games/x/save_data", ByteArray{1}, {}, nullptr, nullptr, Failure(o));
      },
      [&](Outcome& o) { storage->UpdateFileMetadata("save_games/x/save_data", {}, nullptr, Failure(o)); },
      [&](Outcome& o) { storage->GetFileMetadata("save_games/x/save_data", nullptr, Failure(o)); },
      [&](Outcome& o) { storage->GetDownloadUrl("save_games/x/save_data", nullptr, Failure(o)); },
      [&](Outcome& o) {
        storage->DownloadFile("save_games/x/save_data", kLargestObject, nullptr, nullptr, Failure(o));
      },
      [&](Outcome& o) { storage->RemoveFile("save_games/x/save_data", nullptr, Failure(o)); },
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    Outcome o;
    calls[i](o);
    EXPECT_FALSE(o.done()) << i;
    // The answer is due within this one frame. That also matters for lifetime: the outcome ends
    // with this pass of the loop, and the callback refers to it.
    services->dispatcher->Enqueue([] {});
    RunFrames(1);
    EXPECT_EQ(o.error, StoreError::NotInitialized) << i;
    EXPECT_EQ(o.message, "FirebaseStorage is not initialized.") << i;
  }
  // The server's own counters are the proof that the calls were refused on the device and no
  // request went out.
  for (const char* kind : {"storage/put", "storage/update_metadata", "storage/metadata", "storage/download_url",
                           "storage/get", "storage/delete"})
    EXPECT_EQ(server->CallCount(kind), 0) << kind;
}

TEST_F(FirebaseStorageServiceTest, ItBecomesReadyAfterTheAccountAndALateHandlerRunsInsideItsCall) {
  StartServices();
  storage->SubscribeOnInitialized(Event<>::Handler(this, &FirebaseStorageServiceTest::Initialized));
  EXPECT_EQ(initializedCalls, 0);
  ASSERT_TRUE(Until([&] { return storage->IsInitialized(); }));
  EXPECT_TRUE(auth->IsInitialized());
  EXPECT_EQ(initializedCalls, 1);
  // Removed first, so the second subscription stands alone. The count goes from 1 to 2 with no
  // frame run in between, which means the handler ran inside the subscribing call.
  storage->UnsubscribeOnInitialized(Event<>::Handler(this, &FirebaseStorageServiceTest::Initialized));
  storage->SubscribeOnInitialized(Event<>::Handler(this, &FirebaseStorageServiceTest::Initialized));
  EXPECT_EQ(initializedCalls, 2) << "run at once, inside the call";
}

TEST_F(FirebaseStorageServiceTest, ADownloadGivesBackExactlyTheUploadedDatabase) {
  StartReady();
  // An empty database and a large one. The large one holds 900 * 1024 = 921600 characters plus its
  // overhead, which still fits under the default download bound.
  for (const ByteArray& database : {DatabaseBytes(0, 0), DatabaseBytes(900, 1024)}) {
    if (!database.empty()) {
      ASSERT_GT(database.size(), 900u * 1024);
    }
    const Outcome put = Upload(SavePath(), database, {{"firebase_id", uid}, {"event_index", "40"}});
    ASSERT_TRUE(put.succeeded) << put.message;
    EXPECT_EQ(put.metadata->custom, (cloud::CustomMetadata{{"firebase_id", uid}, {"event_index", "40"}}));
    EXPECT_FALSE(put.metadata->md5.empty());
    EXPECT_FALSE(put.metadata->updated.empty());
    // Stored compressed: the container's header and far fewer bytes.
    EXPECT_LE(put.metadata->size, static_cast<int64_t>(database.size()) + 9);
    // What is compared is the decoded content, so compression on the way up and decompression on
    // the way down must cancel out exactly.
    const Outcome got = Download(SavePath());
    ASSERT_TRUE(got.succeeded) << got.message;
    EXPECT_EQ(*got.bytes, database);
    EXPECT_EQ(DatabaseUtils::Deserialize(Serializer::Protobuf, *got.bytes).size(), database.empty() ? 0u : 900u);
  }
}

TEST_F(FirebaseStorageServiceTest, OnTheDevicesClockTheUploadCompressesOffTheMainThread) {
  // The other tests keep the fixture's set clock, on which the work is awaited on the calling
  // thread. With the system clock the upload takes its other route, and the round trip must come
  // out the same.
  engine().wallClock().SetSystem();
  StartReady();
  // 200 rows of 4000 characters are 800000 bytes and some overhead, under the default bound of the
  // download below.
  const ByteArray database = DatabaseBytes(200, 4000);
  const Outcome up = Upload(SavePath(), database);
  ASSERT_TRUE(up.succeeded) << up.message;
  EXPECT_EQ(Download(SavePath()).bytes, database);
}

TEST_F(FirebaseStorageServiceTest, MetadataIsReplacedWholeReadBackAndRemovedWithTheObject) {
  StartReady();
  ASSERT_TRUE(Upload(SavePath(), ByteArray{1, 2, 3}, {{"a", "1"}, {"b", "2"}}).succeeded);
  // The update names only "c". Both "a" and "b" must be gone afterwards, so a caller who wants to
  // keep an entry has to send it again.
  const Outcome updated = Run([&](Outcome& o) {
    storage->UpdateFileMetadata(SavePath(), {{"c", "3"}}, WithMetadata(o), Failure(o));
  });
  ASSERT_TRUE(updated.succeeded) << updated.message;
  EXPECT_EQ(updated.metadata->custom, (cloud::CustomMetadata{{"c", "3"}}));
  // Asked for again in a separate request, to show that the storage holds the new metadata and did
  // not merely echo it.
  EXPECT_EQ(Metadata(SavePath()).metadata->custom, (cloud::CustomMetadata{{"c", "3"}}));

  const Outcome url = Run([&](Outcome& o) {
    storage->GetDownloadUrl(
        SavePath(),
        [&o](const std::string& address) {
          o.message = address;
          o.succeeded = true;
        },
        Failure(o));
  });
  ASSERT_TRUE(url.succeeded);
  EXPECT_EQ(url.message, server.url() + "/storage/o/" + SavePath());

  const Outcome removed = Run([&](Outcome& o) {
    storage->RemoveFile(
        SavePath(), [&o] { o.succeeded = true; }, Failure(o));
  });
  ASSERT_TRUE(removed.succeeded) << removed.message;
  EXPECT_TRUE(server->ObjectPaths().empty());
  // The metadata has no life of its own: once the object is removed, asking for it gives the same
  // error as for an object that was not there.
  const Outcome missing = Metadata(SavePath());
  EXPECT_EQ(missing.error, StoreError::StorageObjectNotFoundError);
  EXPECT_EQ(missing.message, "The object was not found");
}

TEST_F(FirebaseStorageServiceTest, OnlyTheSignedInUsersOwnFolderMayBeTouched) {
  StartReady();
  ASSERT_TRUE(Upload(SavePath(), ByteArray{1}).succeeded);
  const std::string other = "save_games/someone-else/save_data";
  // Placed on the server directly, because the client's own upload to this path is what the rules
  // refuse.
  ASSERT_TRUE(server->PlantObject(other, "x", {}));
  // Besides another user's file, these are paths that step upwards, start with a slash, contain an
  // empty part, name the folder itself, have a dot in the name, or are empty. The explicit
  // std::string is needed because the elements of a braced list in a range loop must all have one
  // type.
  for (const std::string& path : {other, std::string("save_games/../x"), "save_games/" + uid + "/../x",
                                  "/save_games/" + uid + "/save_data", "save_games/" + uid + "//save_data",
                                  "save_games/" + uid, std::string("save_games/" + uid + "/a.b"), std::string("")}) {
    const Outcome upload = Upload(path, ByteArray{7});
    EXPECT_EQ(upload.error, StoreError::StoragePermissionError) << path;
    EXPECT_EQ(upload.message, "User does not have permission") << path;
    EXPECT_EQ(Metadata(path).error, StoreError::StoragePermissionError) << path;
    EXPECT_EQ(Download(path).error, StoreError::StoragePermissionError) << path;
  }
  std::vector<std::string> kept = {other, SavePath()};
  // Where the user's id sorts against "someone-else" is not known beforehand, so the expected list
  // is sorted to compare with the server's.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(server->ObjectPaths(), kept) << "nothing was written";
}

TEST_F(FirebaseStorageServiceTest, BytesOverAnObjectNeedTheSessionThatWroteItButMetadataNeverDoes) {
  StartReady();
  ASSERT_TRUE(Upload(SavePath(), ByteArray{1}, {{"last_session_id", "AAA"}}).succeeded);
  // The stored object carries session AAA, so bytes that arrive under BBB are refused. An upload
  // that names no session, further down, is refused as well.
  const Outcome refused = Upload(SavePath(), ByteArray{2}, {{"last_session_id", "BBB"}});
  EXPECT_EQ(refused.error, StoreError::StoragePermissionError);
  EXPECT_EQ(*Download(SavePath()).bytes, ByteArray{1}) << "the refused write changed nothing";
  EXPECT_EQ(Upload(SavePath(), ByteArray{3}).error, StoreError::StoragePermissionError) << "no session id";

  const Outcome same = Upload(SavePath(), ByteArray{4}, {{"last_session_id", "AAA"}});
  EXPECT_TRUE(same.succeeded) << same.message;
  // A metadata update may change the session from AAA to CCC without owning the old one. This is
  // how another session takes over: it claims the object first and can then write bytes under its
  // own id.
  const Outcome moved = Run([&](Outcome& o) {
    storage->UpdateFileMetadata(SavePath(), {{"last_session_id", "CCC"}}, WithMetadata(o), Failure(o));
  });
  EXPECT_TRUE(moved.succeeded) << moved.message;
  EXPECT_TRUE(Upload(SavePath(), ByteArray{5}, {{"last_session_id", "CCC"}}).succeeded);
  EXPECT_EQ(*Download(SavePath()).bytes, ByteArray{5});
}

TEST_F(FirebaseStorageServiceTest, FailuresMapToTheStoragesErrorsAndTexts) {
  StartReady();
  // The trouble is set up on the server just before the upload and applies to the next request of
  // its kind, so each case has to make exactly one upload.
  struct Case {
    std::function<void()> trouble;
    StoreError error;
    std::string message;
  };
  // Three of the codes share StorageError and differ by their text, while -13010 has an error of
  // its own. A code outside the mapping, such as 77, becomes Unknown and keeps the server's text.
  // A cancelled request gives Cancelled and a text with a full stop, unlike the code -13040, whose
  // text has none.
  const std::vector<Case> cases = {
      {[&] { server->FailNext("storage/put", -13040); }, StoreError::StorageError, "File upload was canceled"},
      {[&] { server->FailNext("storage/put", -13099); }, StoreError::StorageError, "An error occurred"},
      {[&] { server->FailNext("storage/put", -13013); }, StoreError::StorageError, "The quota was exceeded"},
      {[&] { server->FailNext("storage/put", -13010, true); }, StoreError::StorageObjectNotFoundError,
       "The object was not found"},
      {[&] { server->FailNext("storage/put", 77); }, StoreError::Unknown, "failed by a test hook"},
      {[&] { server->CancelNext("storage/put"); }, StoreError::Cancelled, "File upload was canceled."},
      {[&] { server->GarbleNext("storage/put"); }, StoreError::Unknown, "the reply is not JSON"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].trouble();
    const Outcome o = Upload(SavePath(), ByteArray{1});
    EXPECT_EQ(o.error, cases[i].error) << i;
    EXPECT_EQ(o.message, cases[i].message) << i;
  }
  // None of the failed uploads may leave an object behind, whichever way it failed.
  EXPECT_TRUE(server->ObjectPaths().empty());
}

TEST_F(FirebaseStorageServiceTest, AServerThatIsDownGivesTheTransportsText) {
  StartReady();
  server->RefuseFor(1.5);
  // Gives the refusal time to take effect. The download then has to start within the 1.5 seconds
  // for which the server stays away.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const Outcome o = Download(SavePath());
  EXPECT_EQ(o.error, StoreError::StorageError);
  // The transport's wording is not fixed, so the test asks only that there is a text and that it
  // is not the generic one.
  EXPECT_FALSE(o.message.empty());
  EXPECT_NE(o.message, "An error occurred");
}

TEST_F(FirebaseStorageServiceTest, MetadataMissingItsFieldsIsAnUnknownErrorWithTheReason) {
  StartReady();
  ASSERT_TRUE(Upload(SavePath(), ByteArray{1}).succeeded);
  // The storage's record loses a field, as a faulty store might.
  const std::filesystem::path metaFile = server->stateDir() / "storage" / (SavePath() + ".meta.json");
  // The record is edited on disk behind the server's back, so the test depends on the server
  // reading it again for the next request.
  nlohmann::json record = nlohmann::json::parse(engine::ReadWholeFile(metaFile));
  record.erase("md5");
  ASSERT_TRUE(engine::WritePrivateFile(metaFile, record.dump()));
  const Outcome o = Metadata(SavePath());
  EXPECT_EQ(o.error, StoreError::Unknown);
  EXPECT_EQ(o.message, "the metadata lacks \"md5\"");
  // The object's bytes are untouched, yet the download fails too: it does not hand out content
  // whose metadata is incomplete.
  EXPECT_EQ(Download(SavePath()).error, StoreError::Unknown);
}

TEST_F(FirebaseStorageServiceTest, ADownloadIsBoundedByItsLargestSizeBeforeAndAfterDecoding) {
  StartReady();
  // Remembered so that the end of the test can show it unchanged. The bound of one download must
  // not be applied by altering this process-wide value, which other decoding shares.
  const int64_t cap = CompressionUtils::maxDecompressedSize.load();
  ASSERT_TRUE(Upload(SavePath(), ByteArray(5000, 9)).succeeded);
  // The object decodes to 5000 bytes, far above the 10 allowed here, so the download must fail and
  // not return a shortened result.
  const Outcome small = Download(SavePath(), 10);
  EXPECT_EQ(small.error, StoreError::StorageError) << "larger than asked";

  // Objects no client writes: a stated length of -1, of 2 MiB, past the
  // download's bound, and bytes that are no container at all.
  const auto header = [](int32_t length) {
    // The count of 5 is needed because the literal contains zero bytes, and a plain C string would
    // end at the first of them.
    std::string bytes = std::string("\x5d\x00\x00\x40\x00", 5);
    // Writes the length as four bytes, lowest first. For 2 MiB, 0x00200000, they are 00 00 20 00,
    // and for -1 they are four times ff. Converting to unsigned first keeps the shifts well
    // defined for the negative length.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<uint32_t>(length) >> (8 * i)) & 0xff);
    return bytes + std::string(64, '\0');
  };
  for (const std::string& planted : {header(-1), header(2 * 1024 * 1024), std::string("not a container")}) {
    ASSERT_TRUE(server->PlantObject(SavePath(), planted, {}));
    // The reply is awaited on this thread on the set clock, so the wire, the
    // reply's parse and the decode all allocate here.
    const AllocationCounter counter;
    const Outcome o = Download(SavePath());
    EXPECT_EQ(o.error, StoreError::StorageError);
    EXPECT_EQ(o.message, "The object could not be decompressed");
    // The size an object claims must be checked before memory is reserved for it. An error that
    // came only after a 2 MiB allocation would pass the checks above but fail this one.
    EXPECT_LE(counter.largest(), static_cast<size_t>(kLargestObject)) << "no allocation beyond the download's bound";
  }
  EXPECT_EQ(CompressionUtils::maxDecompressedSize.load(), cap);
  // The same 2 MiB claim is within the process-wide cap: only the download's bound refused it.
  EXPECT_GT(cap, 2 * 1024 * 1024);
}

TEST_F(FirebaseStorageServiceTest, FilesGoUpAndComeDownUnchanged) {
  StartReady();
  const std::filesystem::path dir = dataDir();
  const std::string text = "plain bytes, never compressed";
  ASSERT_TRUE(engine::WritePrivateFile(dir / "up.bin", text));
  const Outcome up = Run(
      [&](Outcome& o) { storage->UploadFile(SavePath(), dir / "up.bin", {}, nullptr, WithMetadata(o), Failure(o)); });
  ASSERT_TRUE(up.succeeded) << up.message;
  // The stored size equals the text's length, so the overload that takes a file path sends the
  // file as it is. The overload that takes bytes compresses them.
  EXPECT_EQ(up.metadata->size, static_cast<int64_t>(text.size()));
  const Outcome down = Run([&](Outcome& o) {
    storage->DownloadFile(
        SavePath(), dir / "down.bin", nullptr, [&o] { o.succeeded = true; }, Failure(o));
  });
  ASSERT_TRUE(down.succeeded) << down.message;
  EXPECT_EQ(engine::ReadWholeFile(dir / "down.bin"), text);
  // A local file that cannot be read is reported through the failure callback like any other
  // error. Because Run is used, this also requires that the answer does not come inside the call.
  const Outcome missingFile = Run([&](Outcome& o) {
    storage->UploadFile(SavePath(), dir / "absent.bin", {}, nullptr, WithMetadata(o), Failure(o));
  });
  EXPECT_EQ(missingFile.error, StoreError::Unknown);
}

TEST_F(FirebaseStorageServiceTest, ProgressIsReportedOnTheMainThreadUpToTheTotal) {
  StartReady();
  std::vector<std::pair<int64_t, int64_t>> reports;
  // Run is not used here, because the reports have to be inspected between the call and the first
  // frame.
  Outcome o;
  storage->UploadFile(
      SavePath(), ByteArray(2000, 1), {}, [&](int64_t sent, int64_t total) { reports.emplace_back(sent, total); },
      WithMetadata(o), Failure(o));
  EXPECT_TRUE(reports.empty()) << "never inside the call";
  ASSERT_TRUE(Until([&] { return o.done(); }));
  ASSERT_FALSE(reports.empty());
  // The first report comes before any byte has gone, and the last one has sent equal to total. A
  // progress bar can therefore rely on both ends.
  EXPECT_EQ(reports.front().first, 0);
  EXPECT_EQ(reports.back().first, reports.back().second);
  // The total is the size the storage records for the object, not the 2000 bytes that were passed
  // in.
  EXPECT_EQ(reports.back().second, o.metadata->size);
}

TEST_F(FirebaseStorageServiceTest, DeletingTheAccountTakesItsSavedGameWithIt) {
  StartReady();
  ASSERT_TRUE(Upload(SavePath(), DatabaseBytes(3, 10)).succeeded);
  ASSERT_TRUE(server->PlantObject("save_games/someone-else/save_data", "x", {}));
  bool deleted = false;
  // A failed deletion is not recorded. It leaves the flag false, so it shows up as a wait that
  // does not succeed.
  auth->DeleteUser([&] { deleted = true; }, [](FirebaseAuthError, const std::string&) {});
  ASSERT_TRUE(Until([&] { return deleted; }));
  // The other user's object must survive, so the clean-up is limited to the deleted account's own
  // folder.
  EXPECT_EQ(server->ObjectPaths(), std::vector<std::string>{"save_games/someone-else/save_data"});
}

}  // namespace
