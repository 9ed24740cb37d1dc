/*
 * Registers the console tests of the engagement, advert and storage services, grouped by subject:
 * redeem codes, surveys, adverts, compression, A/B tests, serializers, then accounts and save
 * sync. One method adds them all to one builder, so the groups are registered in the order
 * written. Commands that take input list their parameter names in braces, and no parameter here
 * has suggestions attached.
 */
#include "app/console/ConsoleCommandTable.h"
#include "app/engagement/SurveyHelper.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "save/database/CompressionHelper.h"
#include "save/database/DatabaseServiceHelper.h"
#include "screens/popups/LoginPopup.h"
#include "screens/popups/RecoverResultPopup.h"
#include "services/ads/ads_service/AdsAnalyzerHelper.h"
#include "services/engagement/ab_tests/CrmHelper.h"
#include "services/engagement/redeem_codes/RedeemCodeHelper.h"

void ConsoleCommandTable::RegisterServiceTests(VelkConsoleBuilder& builder) {
  // `isDirect` comes before the code here, whereas the other two redeem-code commands take the
  // code alone.
  builder.VelkConsoleCommand("redeem_code_deep_link_call", &RedeemCodeHelper::RedeemCodeDeepLinkCallConsoleTest,
                             {"isDirect", "redeemCode"});
  builder.VelkConsoleCommand("delete_redeem_code_claim", &RedeemCodeHelper::DeleteRedeemCodeClaimConsoleTest,
                             {"redeemCode"});
  builder.VelkConsoleCommand("is_redeem_code_deep_link_called_before",
                             &RedeemCodeHelper::IsRedeemCodeDeepLinkCalledBeforeConsoleTest, {"redeemCode"});

  // The survey commands take one of three argument shapes: nothing, a `surveyKey` alone, or the
  // deep link's three parts.
  builder.VelkConsoleCommand("list_surveys", &SurveyHelper::ListSurveysConsoleTest);
  builder.VelkConsoleCommand("open_survey_popup", &SurveyHelper::OpenSurveyPopupConsoleTest);
  builder.VelkConsoleCommand("open_survey", &SurveyHelper::OpenSurveyConsoleTest, {"surveyKey"});
  // The key, token and signature are named in this order, which must stay in step with the
  // handler's parameters.
  builder.VelkConsoleCommand("survey_deep_link_call", &SurveyHelper::SurveyDeepLinkCallConsoleTest,
                             {"surveyKey", "token", "signature"});
  builder.VelkConsoleCommand("reset_showed_surveys", &SurveyHelper::ResetShowedSurveysConsoleTest);
  builder.VelkConsoleCommand("reset_rewarded_surveys", &SurveyHelper::ResetRewardedSurveysConsoleTest);
  builder.VelkConsoleCommand("delete_survey_answer_by_participant",
                             &SurveyHelper::DeleteSurveyAnswerByParticipantConsoleTest, {"surveyKey"});
  builder.VelkConsoleCommand("is_survey_deep_link_called_before",
                             &SurveyHelper::IsSurveyDeepLinkCalledBeforeConsoleTest, {"surveyKey"});

  // Four commands cover the first and the last revenue record of the two advert kinds,
  // interstitial and rewarded; the two after them give the watched totals per kind.
  builder.VelkConsoleCommand("get_first_interstitial_ad_revenue_paid_info",
                             &AdsAnalyzerHelper::GetFirstInterstitialAdRevenuePaidInfoConsoleTest);
  builder.VelkConsoleCommand("get_last_interstitial_ad_revenue_paid_info",
                             &AdsAnalyzerHelper::GetLastInterstitialAdRevenuePaidInfoConsoleTest);
  builder.VelkConsoleCommand("get_first_rewarded_ad_revenue_paid_info",
                             &AdsAnalyzerHelper::GetFirstRewardedAdRevenuePaidInfoConsoleTest);
  builder.VelkConsoleCommand("get_last_rewarded_ad_revenue_paid_info",
                             &AdsAnalyzerHelper::GetLastRewardedAdRevenuePaidInfoConsoleTest);
  builder.VelkConsoleCommand("get_total_interstitial_watched",
                             &AdsAnalyzerHelper::GetTotalInterstitialWatchedConsoleTest);
  builder.VelkConsoleCommand("get_total_rewarded_watched", &AdsAnalyzerHelper::GetTotalRewardedWatchedConsoleTest);

  // Each compressor has a test of its own, and the fourth command compares the methods.
  builder.VelkConsoleCommand("test_zip_compressor", &CompressionHelper::TestZipCompressorConsoleTest);
  builder.VelkConsoleCommand("test_gzip_compressor", &CompressionHelper::TestGzipCompressorConsoleTest);
  builder.VelkConsoleCommand("test_seven_zip_compressor", &CompressionHelper::TestSevenZipCompressorConsoleTest);
  builder.VelkConsoleCommand("compare_compression_methods", &CompressionHelper::CompareCompressionMethodsConsoleTest);

  // Lists the A/B tests only; the commands that set a variant key, `set_test` and
  // `set_test_force`, are registered in RegisterTestVariants.
  builder.VelkConsoleCommand("list_abtests", &CrmHelper::ListAbtestsConsoleTest);

  // Follows the compressors' pattern: one test per serializer, then a comparison.
  builder.VelkConsoleCommand("test_message_pack_serializer",
                             &DatabaseServiceHelper::TestMessagePackSerializerConsoleTest);
  builder.VelkConsoleCommand("test_protobuf_serializer", &DatabaseServiceHelper::TestProtobufSerializerConsoleTest);
  builder.VelkConsoleCommand("compare_serializers", &DatabaseServiceHelper::CompareSerializersConsoleTest);

  // The account commands are handled by the login popup's class, the last two by
  // SaveSyncConsoleTests.
  builder.VelkConsoleCommand("firebase_logout", &LoginPopup::FirebaseLogoutConsoleTest);
  builder.VelkConsoleCommand("firebase_delete_user", &LoginPopup::FirebaseDeleteUserConsoleTest);
  builder.VelkConsoleCommand("firebase_save", &LoginPopup::FirebaseSaveConsoleTest);
  builder.VelkConsoleCommand("firebase_recover", &LoginPopup::FirebaseRecoverConsoleTest);
  builder.VelkConsoleCommand("manual_reload", &SaveSyncConsoleTests::ManualReLoad);
  builder.VelkConsoleCommand("show_recover_result_popup", &SaveSyncConsoleTests::ShowRecoverResultPopup);
}
