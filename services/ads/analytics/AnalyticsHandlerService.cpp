#include "services/ads/analytics/AnalyticsHandlerService.h"

AnalyticsHandlerService::AnalyticsHandlerService(IAnalyticsService* analytics) : analyticsService(analytics) {}

void AnalyticsHandlerService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void AnalyticsHandlerService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
