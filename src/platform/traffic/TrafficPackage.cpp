#include "platform/traffic/TrafficPackage.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/BikeDrive.h"
#include "platform/traffic/CarDrive.h"
#include "platform/traffic/PlayerCamera.h"
#include "platform/traffic/RoadNetwork.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/traffic/VehicleCamera.h"
#include "platform/vehicles/VehiclePackage.h"

namespace engine {

void describeTrafficPackage() {
    describeVehiclePackage();
    describe<TrafficStatus>("TrafficStatus")
        .value("EmptyOff", TrafficStatus::EmptyOff)
        .value("EmptyOn", TrafficStatus::EmptyOn)
        .value("AI", TrafficStatus::AI)
        .value("Player", TrafficStatus::Player);
    describe<CarType>("CarType")
        .value("Plain", CarType::Plain)
        .value("Taxi", CarType::Taxi)
        .value("Ambulance", CarType::Ambulance)
        .value("Police", CarType::Police)
        .value("SchoolBus", CarType::SchoolBus);
    describe<TrafficDriver>("TrafficDriver")
        .field("status", &TrafficDriver::status)
        .field("carType", &TrafficDriver::carType)
        .field("hasMission", &TrafficDriver::hasMission)
        .field("waypoints", &TrafficDriver::waypoints)
        .field("tuning", &TrafficDriver::tuning)
        .field("waypointRadius", &TrafficDriver::waypointRadius)
        .field("cruiseSpeed", &TrafficDriver::cruiseSpeed)
        .field("cornerSpeed", &TrafficDriver::cornerSpeed)
        .field("gap", &TrafficDriver::gap)
        .field("lookAhead", &TrafficDriver::lookAhead);
    describe<RoadLink>("RoadLink").field("from", &RoadLink::from).field("to", &RoadLink::to);
    describe<RoadNetwork>("RoadNetwork")
        .field("junctions", &RoadNetwork::junctions)
        .field("roads", &RoadNetwork::roads)
        .field("lanesPerDirection", &RoadNetwork::lanesPerDirection)
        .field("laneWidth", &RoadNetwork::laneWidth)
        .field("junctionRadius", &RoadNetwork::junctionRadius)
        .field("pavementOffset", &RoadNetwork::pavementOffset);
    describe<CarDrive>("CarDrive")
        .field("openDoorSound", &CarDrive::openDoorSound)
        .field("closeDoorSound", &CarDrive::closeDoorSound)
        .field("idleEngineSound", &CarDrive::idleEngineSound)
        .field("tuning", &CarDrive::tuning);
    describe<BikeDrive>("BikeDrive").field("tuning", &BikeDrive::tuning);
    describe<VehicleCamera>("VehicleCamera")
        .field("target", &VehicleCamera::target)
        .field("cameraSwitchView", &VehicleCamera::cameraSwitchView)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("angle", &VehicleCamera::angle)
        .field("viewIndex", &VehicleCamera::viewIndex);
    describe<PlayerCamera>("PlayerCamera").field("target", &PlayerCamera::target).field("offset", &PlayerCamera::offset);
    describe<TrafficSpawner>("TrafficSpawner")
        .field("vehicleCamera", &TrafficSpawner::vehicleCamera)
        .field("playerCamera", &TrafficSpawner::playerCamera)
        .field("playerPoint", &TrafficSpawner::playerPoint)
        .field("secondPlayerPoint", &TrafficSpawner::secondPlayerPoint)
        .field("player", &TrafficSpawner::player)
        .field("carTemplates", &TrafficSpawner::carTemplates)
        .field("trafficCount", &TrafficSpawner::trafficCount)
        .field("viewDistance", &TrafficSpawner::viewDistance)
        .field("spawnDistance", &TrafficSpawner::spawnDistance)
        .field("keepDistance", &TrafficSpawner::keepDistance)
        .field("spacing", &TrafficSpawner::spacing)
        .field("recyclePerStep", &TrafficSpawner::recyclePerStep);
}

}  // namespace engine
