/*
 * Exposes vxShape as flat functions on a PelorusShape handle, so that callers deal in handles,
 * numbers and pointers only. Nearly every function names one vxShape method and lets Call run it,
 * with the arguments passed on unchecked. Part and node indexes have their own getters and
 * setters, while functions such as Shape_DeletePart, Shape_DeleteNode and Shape_GetNode take no
 * index, so which part or node they work on depends on the state of the object. Results of type
 * double go out through a pointer that the caller supplies.
 */
#include "shapes/shape.h"

#include "api/call.h"
#include "api/shape_box.h"
#include "pelorus/shapes.h"

using namespace pelorus;

PelorusShape* Shape_New() { return New<vxShape>(); }
void Shape_Delete(PelorusShape* handle) { Delete(handle); }
// No new object is made: this is the shape's own handle seen as a PelorusObject, so it needs no
// release of its own.
PelorusObject* Shape_GetErrHandle(PelorusShape* handle) { return handle; }

// The lock is not tied to one shape. LockObject and UnlockObject are called without an object, the
// handle is ignored, and Call is not involved, so locking through one handle and unlocking through
// another comes to the same thing.
void Shape_LockObject(PelorusShape* /*handle*/) { vxShape::LockObject(); }
void Shape_UnlockObject(PelorusShape* /*handle*/) { vxShape::UnlockObject(); }

PelorusBool Shape_GetFixedSize(PelorusShape* handle) { return Call(handle, &vxShape::GetFixedSize); }
void Shape_SetFixedSize(PelorusShape* handle, PelorusBool fixed_size) {
  Call(handle, &vxShape::SetFixedSize, fixed_size);
}

void Shape_FixedPartCount(PelorusShape* handle, int32_t count) { Call(handle, &vxShape::FixedPartCount, count); }
// The part is an explicit argument here, unlike in Shape_GetNodeCount, so the caller need not set
// the part index to choose it.
void Shape_FixedNodeCount(PelorusShape* handle, int32_t part, int32_t count) {
  Call(handle, &vxShape::FixedNodeCount, part, count);
}

int32_t Shape_GetPartCount(PelorusShape* handle) { return Call(handle, &vxShape::GetPartCount); }

int32_t Shape_GetPartIndex(PelorusShape* handle) { return Call(handle, &vxShape::GetPartIndex); }
void Shape_SetPartIndex(PelorusShape* handle, int32_t index) { Call(handle, &vxShape::SetPartIndex, index); }

void Shape_NewPart(PelorusShape* handle, int32_t index) { Call(handle, &vxShape::NewPart, index); }

void Shape_DeletePart(PelorusShape* handle) { Call(handle, &vxShape::DeletePart); }
void Shape_ClearPart(PelorusShape* handle) { Call(handle, &vxShape::ClearPart); }

void Shape_InvertPart(PelorusShape* handle) { Call(handle, &vxShape::InvertPart); }

void Shape_ClearShape(PelorusShape* handle) { Call(handle, &vxShape::ClearShape); }

int32_t Shape_GetNodeCount(PelorusShape* handle) { return Call(handle, &vxShape::GetNodeCount); }
int32_t Shape_GetTotalNodeCount(PelorusShape* handle) { return Call(handle, &vxShape::GetTotalNodeCount); }

int32_t Shape_GetNodeIndex(PelorusShape* handle) { return Call(handle, &vxShape::GetNodeIndex); }
void Shape_SetNodeIndex(PelorusShape* handle, int32_t index) { Call(handle, &vxShape::SetNodeIndex, index); }

int32_t Shape_GetNodeID(PelorusShape* handle) { return Call(handle, &vxShape::GetNodeID); }

PelorusBool Shape_NewNode(PelorusShape* handle, int32_t index) { return Call(handle, &vxShape::NewNode, index); }

void Shape_DeleteNode(PelorusShape* handle) { Call(handle, &vxShape::DeleteNode); }

// All four outputs are written without a null check, so a caller that wants only x must still
// supply room for y, z and m, or use Shape_GetX.
void Shape_GetNode(PelorusShape* handle, double* x, double* y, double* z, double* m) {
  // One call fetches the whole node into a local copy, so the four values belong together. Four
  // separate getters would give another thread a chance to change the node in between.
  const ShapeNode node = Call(handle, &vxShape::GetNode);
  *x = node.x;
  *y = node.y;
  *z = node.z;
  *m = node.m;
}
// The pointers themselves are passed on and not read here, so what a null coordinate means is
// decided behind Call and not in this function.
void Shape_SetNode(PelorusShape* handle, const double* x, const double* y, const double* z, const double* m) {
  Call(handle, &vxShape::SetNode, x, y, z, m);
}
// The value getters for x, y, z and m share this pattern: the result of Call and the caller's
// pointer go to Store, and what Store returns is the function's result.
double* Shape_GetX(PelorusShape* handle, double* x) { return Store(x, Call(handle, &vxShape::GetX)); }
void Shape_SetX(PelorusShape* handle, const double* x) { Call(handle, &vxShape::SetX, x); }
double* Shape_GetY(PelorusShape* handle, double* y) { return Store(y, Call(handle, &vxShape::GetY)); }
void Shape_SetY(PelorusShape* handle, const double* y) { Call(handle, &vxShape::SetY, y); }
double* Shape_GetZ(PelorusShape* handle, double* z) { return Store(z, Call(handle, &vxShape::GetZ)); }
void Shape_SetZ(PelorusShape* handle, const double* z) { Call(handle, &vxShape::SetZ, z); }
double* Shape_GetM(PelorusShape* handle, double* m) { return Store(m, Call(handle, &vxShape::GetM)); }
void Shape_SetM(PelorusShape* handle, const double* m) { Call(handle, &vxShape::SetM, m); }

PelorusPosition* Shape_GetPosition(PelorusShape* handle) { return Call(handle, &vxShape::GetPosition); }

void Shape_SetPosition(PelorusShape* handle, PelorusPosition* position) {
  Call(handle, &vxShape::SetPosition, position);
}
void Shape_SetNode2(PelorusShape* handle, PelorusPosition* position) { Call(handle, &vxShape::SetNode2, position); }

// The outputs come in pairs of minimum and maximum per axis, not as two corners. A box from (1, 2)
// to (5, 8) gives x_min 1, x_max 5, y_min 2 and y_max 8. Swapped arguments would still compile,
// since all eight have the same type.
void Shape_GetBoundingBox(PelorusShape* handle, double* x_min, double* x_max, double* y_min, double* y_max,
                          double* z_min, double* z_max, double* m_min, double* m_max) {
  // StoreBox writes through all eight pointers unconditionally, so none may be null, even when the
  // caller has no use for z or m.
  StoreBox(Call(handle, &vxShape::GetBoundingBox), x_min, x_max, y_min, y_max, z_min, z_max, m_min, m_max);
}

int32_t Shape_GetShapeID(PelorusShape* handle) { return Call(handle, &vxShape::GetShapeID); }
void Shape_SetShapeID(PelorusShape* handle, int32_t id) { Call(handle, &vxShape::SetShapeID, id); }

PelorusPosition* Shape_GetDatumGridTemplate(PelorusShape* handle) {
  return Call(handle, &vxShape::GetDatumGridTemplate);
}
void Shape_SetDatumGridTemplate(PelorusShape* handle, PelorusPosition* position) {
  Call(handle, &vxShape::SetDatumGridTemplate, position);
}

void Shape_ConvertDatumGrid(PelorusShape* handle, PelorusPosition* position) {
  Call(handle, &vxShape::ConvertDatumGrid, position);
}

PelorusBool Shape_GetPixelShape(PelorusShape* handle) { return Call(handle, &vxShape::GetPixelShape); }
void Shape_SetPixelShape(PelorusShape* handle, PelorusBool pixel_shape) {
  Call(handle, &vxShape::SetPixelShape, pixel_shape);
}

int32_t Shape_GetModifiedCount(PelorusShape* handle) { return Call(handle, &vxShape::GetModifiedCount); }

PelorusShape* Shape_Copy(PelorusShape* handle) { return Call(handle, &vxShape::Copy); }
PelorusShape* Shape_Copy2(PelorusShape* handle, int32_t first, int32_t last) {
  return Call(handle, &vxShape::Copy2, first, last);
}

// The two indexes go to vxShape::Distance as they are; this layer neither orders them nor checks
// them against the node count.
double* Shape_Distance(PelorusShape* handle, int32_t first, int32_t last, double* metres) {
  return Store(metres, Call(handle, &vxShape::Distance, first, last));
}

double* Shape_PartArea(PelorusShape* handle, double* area) { return Store(area, Call(handle, &vxShape::PartArea)); }
double* Shape_Area(PelorusShape* handle, double* area) { return Store(area, Call(handle, &vxShape::Area)); }

PelorusBool Shape_IsCleanPolygon(PelorusShape* handle) { return Call(handle, &vxShape::IsCleanPolygon); }

PelorusBool Shape_IsInside(PelorusShape* handle, const double* x, const double* y) {
  return Call(handle, &vxShape::IsInside, x, y);
}
PelorusBool Shape_IsInside2(PelorusShape* handle, PelorusPosition* position) {
  return Call(handle, &vxShape::IsInside2, position);
}

PelorusBool Shape_IsIntersecting(PelorusShape* handle, PelorusShape* other) {
  return Call(handle, &vxShape::IsIntersecting, other);
}

// Only the distance comes back through this signature, not the node it belongs to. The input
// coordinates are passed as pointers, while the result goes to the separate `distance` pointer.
double* Shape_FindClosestNode(PelorusShape* handle, const double* x, const double* y, double* distance) {
  return Store(distance, Call(handle, &vxShape::FindClosestNode, x, y));
}
double* Shape_FindClosestNode2(PelorusShape* handle, PelorusPosition* position, double* distance) {
  return Store(distance, Call(handle, &vxShape::FindClosestNode2, position));
}

double* Shape_FindClosestVector(PelorusShape* handle, const double* x, const double* y, double* distance) {
  return Store(distance, Call(handle, &vxShape::FindClosestVector, x, y));
}
double* Shape_FindClosestVector2(PelorusShape* handle, PelorusPosition* position, double* distance) {
  return Store(distance, Call(handle, &vxShape::FindClosestVector2, position));
}
