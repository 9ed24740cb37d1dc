#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/core/JsonModel.h"
#include "framework/utils/DateTime.h"

namespace backend::asset {

// Where one downloadable asset is; fetching it is the caller's business.
struct AssetDownloadInfo {
  std::string Name;
  std::string DownloadUri;
  DateTime ExpireTime{};
  // "catalog…json", compared case-sensitively; no name is no catalog.
  bool IsCatalog() const;
  static constexpr auto kFields =
      std::make_tuple(Field(&AssetDownloadInfo::Name, "name"), Field(&AssetDownloadInfo::DownloadUri, "download_uri"),
                      Field(&AssetDownloadInfo::ExpireTime, "expire_time"));
};

struct AssetDownloadInfoList {
  std::vector<AssetDownloadInfo> AssetDownloadInfos;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&AssetDownloadInfoList::AssetDownloadInfos, "asset_download_infos"),
                      Field(&AssetDownloadInfoList::Cursor, "cursor"));
};

struct DownloadAssetReq {
  std::string Category;
  std::string Name;
  static constexpr auto kFields =
      std::make_tuple(Field(&DownloadAssetReq::Category, "category"), Field(&DownloadAssetReq::Name, "name"));
};

// The first page's cursor is the empty text, never null.
struct DownloadAllAssetsReq {
  std::string Category;
  int32_t Limit = 0;
  std::string Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&DownloadAllAssetsReq::Category, "category"), Field(&DownloadAllAssetsReq::Limit, "limit"),
                      Field(&DownloadAllAssetsReq::Cursor, "cursor"));
};

// The server's asset descriptors by category; one exchange per call, the
// paging left to the caller.
class AssetModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "asset";
  std::string GetModuleId() override { return ModuleId; }

  async::Task<AssetDownloadInfo> DownloadAsset(std::string category, std::string name);
  async::Task<AssetDownloadInfoList> DownloadAllAssets(std::string category, int32_t limit = 100,
                                                       std::string cursor = "");
};

}  // namespace backend::asset
