#include "services/ads/AdRevenueEventHandlerService.h"

AdRevenueEventHandlerService::AdRevenueEventHandlerService(IAnalyticsService* analytics)
    : analyticsService(analytics) {}

void AdRevenueEventHandlerService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void AdRevenueEventHandlerService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
