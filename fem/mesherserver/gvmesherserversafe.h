#pragma once
// Mesher geometry for the server's mesh service: the zone description of a
// model (GvMeshZones) becomes the planar geometry (NgGeoFileData) from which
// the client's mesher builds plane surfaces and embedded curves.
//
// The geometry's four lists (indices count from 0 unless said):
//
//   records5, segments: one per edge of the planar graph,
//     {first point, second point, left domain, right domain, line}.
//     Left and right are the domains on either side of first -> second in
//     model coordinates (y up); 0 means outside every domain or in a hole.
//     Line is 0 for an edge that only bounds domains, else the number (from
//     1) of the record in records4 of the beam or mesh-control line that the
//     edge lies on; that record's kind is the segment's kind. An edge with
//     the same domain on both sides is a line embedded in that domain.
//     Every edge of a domain's boundary is listed, so a domain's outer loop
//     and its hole loops are the segments naming it on either side.
//
//   records4, parts: first the domains, which the segments number 1 .. D in
//     this order, then the lines, numbered D + 1 onwards:
//     {zone entry, kind, material id, stage}; the entry is the index in the
//     zone description, the kind 0 zone, 1 beam line, 2 mesh-control line.
//
//   points: x, y in model coordinates, each used by a segment.
//
//   values, local element sizes (m): one per point, the smallest size of
//     the domains and lines that meet there, then one per record of
//     records4, its entry's reference size x "单元尺寸系数"; 0 where no
//     positive finite size is given.
//
// How zones become domains: every zone with a material (id 0 or more) and
// a positive area is a domain; a zone without one (id -1: no material, or
// no seepage permeability for a seepage mesh) is a hole. Where zones
// overlap the smaller one holds the ground, as in the sorted description.
// Beam and mesh-control lines outside every domain are left out.
#include "gvmesherserversafe_export.h"

#include <QByteArray>

class GvMeshZones;
class NgGeoFileData;

class GVMESHERSERVERSAFE_EXPORT GvMesherServerSafe
{
public:
    // A model must lie strictly within this distance of the origin.
    static constexpr double farCoordinate = 99999;
    // Chain points closer than this are one point; vertices this close to
    // an edge split it (m).
    static constexpr double snapDistance = 1e-4;

    // Refusals of zones2geoData; geoData stays untouched. Any negative
    // result is a failure.
    enum Refusal {
        FarFromOrigin = -1,   // a coordinate not finite, or |x| or |y| reaches farCoordinate
        NotZones = -2,        // the bytes are no zone description (damaged, cut, foreign)
        TooLarge = -3,        // the plain form states more than the cap
    };
    // Cap of a zone description's plain form unless the caller gives one.
    static constexpr qint64 defaultMaxZoneBytes = 64 * 1024 * 1024;

    // The zone description's byte form in, the geometry's byte form out.
    // Returns the number of domains, or a Refusal. The plain form is never
    // inflated beyond `maxZoneBytes`. An empty array, or a description
    // without zones, gives 0 and the byte form of an empty geometry.
    // Sets the zone builder's process-wide snapping distance for the call:
    // run one call at a time.
    static int zones2geoData(QByteArray zoneData, QByteArray& geoData,
                             qint64 maxZoneBytes = defaultMaxZoneBytes);

    // The same on decoded records.
    static int zones2geo(const GvMeshZones& zones, NgGeoFileData& geo);
};
