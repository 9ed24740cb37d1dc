/*
 * Asks the server for asset descriptors, one or a page at a time, and recognises catalog files by
 * name. Both requests return the exchange's task directly, so errors reach whoever awaits it.
 */
#include "backend/modules/asset/AssetModule.h"

#include <utility>

#include "backend/core/RpcExchange.h"

namespace backend::asset {

bool AssetDownloadInfo::IsCatalog() const {
  static constexpr std::string_view kStart = "catalog";
  static constexpr std::string_view kEnd = ".json";
  // "catalog.json" has exactly the minimum 7 + 5 = 12 characters and passes, as does
  // "catalog_2.json"; "Catalog.json" fails.
  return Name.size() >= kStart.size() + kEnd.size() && Name.starts_with(kStart) && Name.ends_with(kEnd);
}

async::Task<AssetDownloadInfo> AssetModule::DownloadAsset(std::string category, std::string name) {
  return RpcExchange<AssetDownloadInfo>(Client, GetSession(), RpcId::DownloadAsset(),
                                        DownloadAssetReq{std::move(category), std::move(name)},
                                        {ApiErrorVariant::ParsedError, "Couldn't download asset {0}"});
}

// To go on, pass the returned list's Cursor, which is optional there and must be unwrapped first.
async::Task<AssetDownloadInfoList> AssetModule::DownloadAllAssets(std::string category, int32_t limit,
                                                                  std::string cursor) {
  return RpcExchange<AssetDownloadInfoList>(Client, GetSession(), RpcId::DownloadAllAssets(),
                                            DownloadAllAssetsReq{std::move(category), limit, std::move(cursor)},
                                            {ApiErrorVariant::ParsedError, "Couldn't download the list of assets {0}"});
}

}  // namespace backend::asset
