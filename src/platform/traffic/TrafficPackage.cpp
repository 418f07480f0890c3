/*
 * Registers the traffic enums, records and components under string names, with the values and
 * fields that scene files and scripts can reach. The vehicle package is described first, then the
 * traffic types one by one. What the components work out while running, such as a driver's current
 * lane or the network's exits, is not listed.
 */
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
        .VALUE(TrafficStatus, EmptyOff)
        .VALUE(TrafficStatus, EmptyOn)
        .VALUE(TrafficStatus, AI)
        .VALUE(TrafficStatus, Player);
    describe<CarType>("CarType")
        .VALUE(CarType, Plain)
        .VALUE(CarType, Taxi)
        .VALUE(CarType, Ambulance)
        .VALUE(CarType, Police)
        .VALUE(CarType, SchoolBus);
    // Waypoints take precedence over lanes while status is AI. A lane car whose status leaves AI
    // is dropped from the spawner's traffic at its next step, and setting AI again does not put it
    // back on a lane.
    describe<TrafficDriver>("TrafficDriver")
        .FIELD(TrafficDriver, status)
        .FIELD(TrafficDriver, carType)
        .FIELD(TrafficDriver, hasMission)
        .FIELD(TrafficDriver, waypoints)
        .FIELD(TrafficDriver, tuning)
        .FIELD(TrafficDriver, waypointRadius)
        .FIELD(TrafficDriver, cruiseSpeed)
        .FIELD(TrafficDriver, cornerSpeed)
        .FIELD(TrafficDriver, gap)
        .FIELD(TrafficDriver, lookAhead);
    describe<RoadLink>("RoadLink").FIELD(RoadLink, from).FIELD(RoadLink, to);
    // Drivers keep the lane geometry they worked out until the network's revision changes, so code
    // that writes these fields at run time must call rebuild() afterwards.
    describe<RoadNetwork>("RoadNetwork")
        .FIELD(RoadNetwork, junctions)
        .FIELD(RoadNetwork, roads)
        .FIELD(RoadNetwork, lanesPerDirection)
        .FIELD(RoadNetwork, laneWidth)
        .FIELD(RoadNetwork, junctionRadius)
        .FIELD(RoadNetwork, pavementOffset);
    describe<CarDrive>("CarDrive")
        .FIELD(CarDrive, openDoorSound)
        .FIELD(CarDrive, closeDoorSound)
        .FIELD(CarDrive, idleEngineSound)
        .FIELD(CarDrive, tuning);
    describe<BikeDrive>("BikeDrive")
        .FIELD(BikeDrive, tuning)
        .FIELD(BikeDrive, maxLean)
        .FIELD(BikeDrive, leanRate)
        .FIELD(BikeDrive, frame)
        .FIELD(BikeDrive, lean)
        .FIELD(BikeDrive, speed);
    describe<VehicleCamera>("VehicleCamera")
        .FIELD(VehicleCamera, target)
        .FIELD(VehicleCamera, cameraSwitchView)
        .FIELD(VehicleCamera, distance)
        .FIELD(VehicleCamera, height)
        .FIELD(VehicleCamera, angle)
        .FIELD(VehicleCamera, viewIndex);
    describe<PlayerCamera>("PlayerCamera").FIELD(PlayerCamera, target).FIELD(PlayerCamera, offset);
    // The templates and trafficCount are used once, in start; the distances are read again
    // whenever a car is placed or checked. New places lie between viewDistance and spawnDistance
    // from the player, so keepDistance belongs at or above spawnDistance: with 100 and 150, a car
    // placed at 120 would be moved again at its next check.
    describe<TrafficSpawner>("TrafficSpawner")
        .FIELD(TrafficSpawner, vehicleCamera)
        .FIELD(TrafficSpawner, playerCamera)
        .FIELD(TrafficSpawner, playerPoint)
        .FIELD(TrafficSpawner, secondPlayerPoint)
        .FIELD(TrafficSpawner, player)
        .FIELD(TrafficSpawner, carTemplates)
        .FIELD(TrafficSpawner, trafficCount)
        .FIELD(TrafficSpawner, viewDistance)
        .FIELD(TrafficSpawner, spawnDistance)
        .FIELD(TrafficSpawner, keepDistance)
        .FIELD(TrafficSpawner, spacing)
        .FIELD(TrafficSpawner, recyclePerStep);
}

}  // namespace engine
