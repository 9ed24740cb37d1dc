/*
 * Turns each storage operation into one RpcExchange call, which gets the client, the session, the
 * RPC id, a request record and the log options. The methods are plain functions that hand back the
 * exchange's task, so the session is picked when the method is called, not when its task is
 * awaited. Nothing is cached between calls.
 */
#include "backend/modules/storage/StorageModule.h"

#include <utility>

#include "backend/core/RpcExchange.h"

namespace backend::storage {
namespace {

// Gives all operations the same error reading. Only SaveGameDataWithMeta passes `silent`; the
// others keep the default and log their failures.
ExchangeOptions Options(const char* logText, bool silent = false) {
  return {ApiErrorVariant::ParsedError, logText, silent};
}

}  // namespace

// The text is sent as given; it is not checked here for being valid JSON.
async::Task<void> StorageModule::SaveGameData(std::string key, std::string validJsonString) {
  return RpcExchange<void>(Client, GetSession(), RpcId::SaveGameData(),
                           SaveGameDataReq{std::move(key), std::move(validJsonString)},
                           Options("Couldn't save data to Backend Service {0}"));
}

// Both key and value pairs travel in one request under a single version.
async::Task<std::string> StorageModule::SaveGameDataWithMeta(std::string key, std::string metadataKey,
                                                             std::string valueJson, std::string metadataValueJson,
                                                             std::string version, bool isSilent) {
  return RpcExchange<std::string>(Client, GetSession(), RpcId::SaveGameDataWithMeta(),
                                  SaveGameDataWithMetaReq{std::move(key), std::move(metadataKey), std::move(valueJson),
                                                          std::move(metadataValueJson), std::move(version)},
                                  Options("Couldn't save all data to Backend Service {0}", isSilent));
}

// False is a normal answer; a failed call throws instead.
async::Task<bool> StorageModule::HasGameData(std::string key) {
  return RpcExchange<bool>(Client, GetSession(), RpcId::HasGameData(), HasGameDataReq{std::move(key)},
                           Options("Couldn't check has data from Backend Service {0}"));
}

// nullopt means that the request has no payload. Versions come back as numbers here, while
// SaveGameDataWithMeta takes text, so 7 must be passed on as "7".
async::Task<std::vector<GameDataVersion>> StorageModule::GetAllKeys() {
  return RpcExchange<std::vector<GameDataVersion>>(Client, GetSession(), RpcId::GetAllGameDataKeys(), std::nullopt,
                                                   Options("Couldn't get all keys from Backend Service {0}"));
}

async::Task<GameData> StorageModule::LoadGameData(std::string key) {
  return RpcExchange<GameData>(Client, GetSession(), RpcId::LoadGameData(), LoadGameDataReq{std::move(key)},
                               Options("Couldn't load data from Backend Service {0}"));
}

// All records arrive in one reply, with no cursor to follow.
async::Task<std::vector<GameData>> StorageModule::LoadAllGameData() {
  return RpcExchange<std::vector<GameData>>(Client, GetSession(), RpcId::LoadAllGameData(), std::nullopt,
                                            Options("Couldn't load all data from Backend Service {0}"));
}

async::Task<void> StorageModule::RemoveGameData(std::string key) {
  return RpcExchange<void>(Client, GetSession(), RpcId::RemoveGameData(), RemoveGameDataReq{std::move(key)},
                           Options("Couldn't remove data from Backend Service {0}"));
}

async::Task<void> StorageModule::RemoveAllGameData() {
  return RpcExchange<void>(Client, GetSession(), RpcId::RemoveAllGameData(), std::nullopt,
                           Options("Couldn't remove all data from Backend Service {0}"));
}

}  // namespace backend::storage
