/* Shapes, the ESRI shapefiles that hold them, and their attributes. */
#ifndef PELORUS_SHAPES_H
#define PELORUS_SHAPES_H

#include "pelorus/types.h"

/* ---- Shape: parts, each a sequence of nodes ---- */

/* One part and one node of it are current, and most functions act on those. Indices count from 0, and -1 means the
 * last; one that is out of range gives 10004. X and Y are metres if the shape's template has a grid, degrees of
 * longitude and latitude if it has none, and pixels in a pixel shape. A function that returns a double* writes its
 * result through its last argument and returns that.
 *
 * A shape is dynamic, or fixed-size: then nodes are only appended, into room reserved beforehand, and what would move,
 * remove or copy them gives 10037. */

/* A new, dynamic shape without nodes; NULL when memory runs out. */
PELORUS_API PelorusShape* Shape_New(void);

/* Drops one reference. */
PELORUS_API void Shape_Delete(PelorusShape* shape);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Shape_GetErrHandle(PelorusShape* shape);

/* Enter and leave the lock that all shapes share, so that no other thread comes between several calls. */
PELORUS_API void Shape_LockObject(PelorusShape* shape);
PELORUS_API void Shape_UnlockObject(PelorusShape* shape);

/* The storage mode. It can change only while the shape has no parts (10006), so set it first. */
PELORUS_API PelorusBool Shape_GetFixedSize(PelorusShape* shape);
PELORUS_API void Shape_SetFixedSize(PelorusShape* shape, PelorusBool fixed_size);

/* Reserve the parts of a fixed-size shape, and the nodes of one part, which becomes current. Any that were there go. */
PELORUS_API void Shape_FixedPartCount(PelorusShape* shape, int32_t count);
PELORUS_API void Shape_FixedNodeCount(PelorusShape* shape, int32_t part, int32_t count);

/* The number of parts. A dynamic shape has at least one. */
PELORUS_API int32_t Shape_GetPartCount(PelorusShape* shape);

/* The current part. Choosing another puts the cursor on its first node. */
PELORUS_API int32_t Shape_GetPartIndex(PelorusShape* shape);
PELORUS_API void Shape_SetPartIndex(PelorusShape* shape, int32_t index);

/* Inserts an empty part, which becomes current; -1 appends. It does nothing while the shape has no node. */
PELORUS_API void Shape_NewPart(PelorusShape* shape, int32_t index);

/* Remove the current part, or only its nodes. On the only part, they do what Shape_ClearShape does. */
PELORUS_API void Shape_DeletePart(PelorusShape* shape);
PELORUS_API void Shape_ClearPart(PelorusShape* shape);

/* Reverses the order of the current part's nodes. */
PELORUS_API void Shape_InvertPart(PelorusShape* shape);

/* Removes all nodes and the template, and resets the ShapeID. */
PELORUS_API void Shape_ClearShape(PelorusShape* shape);

/* The number of nodes in the current part, and in all parts. */
PELORUS_API int32_t Shape_GetNodeCount(PelorusShape* shape);
PELORUS_API int32_t Shape_GetTotalNodeCount(PelorusShape* shape);

/* The current node. */
PELORUS_API int32_t Shape_GetNodeIndex(PelorusShape* shape);
PELORUS_API void Shape_SetNodeIndex(PelorusShape* shape, int32_t index);

/* The number that the current node was given when it was made: 1 for the shape's first. */
PELORUS_API int32_t Shape_GetNodeID(PelorusShape* shape);

/* Inserts a copy of the current node, which becomes current; -1 appends. The result is 0 on failure. */
PELORUS_API PelorusBool Shape_NewNode(PelorusShape* shape, int32_t index);

/* Removes the current node. */
PELORUS_API void Shape_DeleteNode(PelorusShape* shape);

/* The coordinates of the current node. Setting them in a part without nodes gives 10003. */
PELORUS_API void Shape_GetNode(PelorusShape* shape, double* x, double* y, double* z, double* m);
PELORUS_API void Shape_SetNode(PelorusShape* shape, const double* x, const double* y, const double* z, const double* m);
PELORUS_API double* Shape_GetX(PelorusShape* shape, double* x);
PELORUS_API void Shape_SetX(PelorusShape* shape, const double* x);
PELORUS_API double* Shape_GetY(PelorusShape* shape, double* y);
PELORUS_API void Shape_SetY(PelorusShape* shape, const double* y);
PELORUS_API double* Shape_GetZ(PelorusShape* shape, double* z);
PELORUS_API void Shape_SetZ(PelorusShape* shape, const double* z);
PELORUS_API double* Shape_GetM(PelorusShape* shape, double* m);
PELORUS_API void Shape_SetM(PelorusShape* shape, const double* m);

/* The current node as a position: the same object at every call, moved. Without a template, NULL and 10006. */
PELORUS_API PelorusPosition* Shape_GetPosition(PelorusShape* shape);

/* Both move the current node to a position, with Z and M 0. A shape without a template takes a copy of it for one. */
PELORUS_API void Shape_SetPosition(PelorusShape* shape, PelorusPosition* position);
PELORUS_API void Shape_SetNode2(PelorusShape* shape, PelorusPosition* position);

/* The extent of all nodes; for a thinned shape, that of its whole record. Without nodes, also 10006. */
PELORUS_API void Shape_GetBoundingBox(PelorusShape* shape, double* x_min, double* x_max, double* y_min, double* y_max,
                                      double* z_min, double* z_max, double* m_min, double* m_max);

/* The shape's record number in a shapefile, which is also that of its attributes. */
PELORUS_API int32_t Shape_GetShapeID(PelorusShape* shape);
PELORUS_API void Shape_SetShapeID(PelorusShape* shape, int32_t id);

/* The position that names the system of X and Y, or NULL. The shape keeps the object itself, and converts nothing. */
PELORUS_API PelorusPosition* Shape_GetDatumGridTemplate(PelorusShape* shape);
PELORUS_API void Shape_SetDatumGridTemplate(PelorusShape* shape, PelorusPosition* position);

/* Converts all nodes into the position's system, which becomes the template. If one cannot be converted, none is. */
PELORUS_API void Shape_ConvertDatumGrid(PelorusShape* shape, PelorusPosition* position);

/* Whether X and Y are pixels from the position of the map shape that shows the shape. */
PELORUS_API PelorusBool Shape_GetPixelShape(PelorusShape* shape);
PELORUS_API void Shape_SetPixelShape(PelorusShape* shape, PelorusBool pixel_shape);

/* A number that grows with every change. Moving the cursor is none. */
PELORUS_API int32_t Shape_GetModifiedCount(PelorusShape* shape);

/* A new shape with all the nodes, or with those from `first` to `last` of the current part. The ShapeID is 0. */
PELORUS_API PelorusShape* Shape_Copy(PelorusShape* shape);
PELORUS_API PelorusShape* Shape_Copy2(PelorusShape* shape, int32_t first, int32_t last);

/* Metres from node to node of the current part: in the grid's plane, or on great circles. It needs a template. */
PELORUS_API double* Shape_Distance(PelorusShape* shape, int32_t first, int32_t last, double* metres);

/* The area of the current part, negative if it runs counter-clockwise, and that of a clean polygon less its holes.
 * 10006 for what is open or crosses itself, and for a template without a grid. */
PELORUS_API double* Shape_PartArea(PelorusShape* shape, double* area);
PELORUS_API double* Shape_Area(PelorusShape* shape, double* area);

/* Whether all parts are closed, none crosses itself or another, and exactly the holes run counter-clockwise. */
PELORUS_API PelorusBool Shape_IsCleanPolygon(PelorusShape* shape);

/* Whether an odd number of parts enclose the point, or the position in any system. Open parts count as closed. */
PELORUS_API PelorusBool Shape_IsInside(PelorusShape* shape, const double* x, const double* y);
PELORUS_API PelorusBool Shape_IsInside2(PelorusShape* shape, PelorusPosition* position);

/* Whether the outlines cross; neither touching nor containing is crossing. Different systems give 10003. */
PELORUS_API PelorusBool Shape_IsIntersecting(PelorusShape* shape, PelorusShape* other);

/* The distance, in the units of X and Y, to the nearest node, which becomes current. */
PELORUS_API double* Shape_FindClosestNode(PelorusShape* shape, const double* x, const double* y, double* distance);
PELORUS_API double* Shape_FindClosestNode2(PelorusShape* shape, PelorusPosition* position, double* distance);

/* The distance, in the units of X and Y, to the nearest segment, whose first node becomes current. */
PELORUS_API double* Shape_FindClosestVector(PelorusShape* shape, const double* x, const double* y, double* distance);
PELORUS_API double* Shape_FindClosestVector2(PelorusShape* shape, PelorusPosition* position, double* distance);

/* ---- ShapeFile: a .shp with its .shx, .dbf and .prj, for one thread at a time ---- */

/* How a shapefile is opened. */
enum { PELORUS_SHAPEFILE_READ = 1, PELORUS_SHAPEFILE_CREATE = 2, PELORUS_SHAPEFILE_APPEND = 3 };

/* The type of all records of a file. Any record may be null instead. */
enum {
  PELORUS_SHAPE_NULL = 0,
  PELORUS_SHAPE_POINT = 1,
  PELORUS_SHAPE_POLYLINE = 3,
  PELORUS_SHAPE_POLYGON = 5,
  PELORUS_SHAPE_MULTIPOINT = 8,
  PELORUS_SHAPE_POINT_Z = 11,
  PELORUS_SHAPE_POLYLINE_Z = 13,
  PELORUS_SHAPE_POLYGON_Z = 15,
  PELORUS_SHAPE_MULTIPOINT_Z = 18,
  PELORUS_SHAPE_POINT_M = 21,
  PELORUS_SHAPE_POLYLINE_M = 23,
  PELORUS_SHAPE_POLYGON_M = 25,
  PELORUS_SHAPE_MULTIPOINT_M = 28
};

/* A new object that has no file open; NULL when memory runs out. */
PELORUS_API PelorusShapeFile* ShapeFile_New(void);

/* Drops one reference. */
PELORUS_API void ShapeFile_Delete(PelorusShapeFile* file);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* ShapeFile_GetErrHandle(PelorusShapeFile* file);

/* Closes what is open, and opens the files of a name that ends in ".shp" or has no extension. Only the .shp must
 * exist. When reading, a .prj replaces the template, and records that another program appends meanwhile are not read.
 * Creating and appending fail where an existing .shx may not be written (10010), and then change neither file. */
PELORUS_API void ShapeFile_Open(PelorusShapeFile* file, const char16_t* name, int32_t mode);

/* Closes the files. The template, the type, the read-only setting and the selection stay; the next
 * file is selected from without a resolution. */
PELORUS_API void ShapeFile_Close(PelorusShapeFile* file);

/* A new object that reads the same files from the start, with this one's index; NULL on failure. It starts with this
 * one's template, but reads the .prj as ShapeFile_Open does, and a system found there replaces it: a template that the
 * application set must then be set on the copy again. */
PELORUS_API PelorusShapeFile* ShapeFile_Copy(PelorusShapeFile* file);

/* The name without its extension. */
PELORUS_API void ShapeFile_GetFileName(PelorusShapeFile* file, BSTR* name);

/* The extent of all records, as the file's header has it. */
PELORUS_API void ShapeFile_GetBoundingBox(PelorusShapeFile* file, double* x_min, double* x_max, double* y_min,
                                          double* y_max, double* z_min, double* z_max, double* m_min, double* m_max);

/* A PELORUS_SHAPE_ code. Set it before the first record is written. */
PELORUS_API int32_t ShapeFile_GetShapeFileType(PelorusShapeFile* file);
PELORUS_API void ShapeFile_SetShapeFileType(PelorusShapeFile* file, int32_t type);

/* Whether shapes read in file order are fixed-size, as they are at first. */
PELORUS_API PelorusBool ShapeFile_GetReadOnly(PelorusShapeFile* file);
PELORUS_API void ShapeFile_SetReadOnly(PelorusShapeFile* file, PelorusBool read_only);

/* The position that names the system of the shapes, or NULL. After the first read it cannot be set (10006). */
PELORUS_API PelorusPosition* ShapeFile_GetDatumGridTemplate(PelorusShapeFile* file);
PELORUS_API void ShapeFile_SetDatumGridTemplate(PelorusShapeFile* file, PelorusPosition* position);

/* The next shape of the selection. NULL at its end, and with an error at a record that is damaged or cut short. */
PELORUS_API PelorusShape* ShapeFile_Read(PelorusShapeFile* file);

/* Makes reading in file order go on at the record of that number; 10004 if there is none. */
PELORUS_API void ShapeFile_Seek(PelorusShapeFile* file, int32_t record_number);

/* The row of the .dbf for a ShapeID, counted from 1. NULL, without an error, if there is none. */
PELORUS_API PelorusDataRecord* ShapeFile_GetAttributeByID(PelorusShapeFile* file, int32_t id);

/* Selects all records, in file order, from where that reading stands. The index is dropped. */
PELORUS_API void ShapeFile_SelectAll(PelorusShapeFile* file);

/* Selects the records that overlap a rectangle, in no particular order. `resolution` is in the units of X and Y:
 * records, parts and steps no larger than it are left out, as are runs of nodes outside the rectangle, so a shape may
 * come back empty. With -1, and in a file of points, nothing is left out. Later selections may return the same
 * objects again. */
PELORUS_API void ShapeFile_SelectByBoundingBoxAndResolution(PelorusShapeFile* file, const double* x_min,
                                                            const double* x_max, const double* y_min,
                                                            const double* y_max, const double* resolution);

/* Selects the shapes that enclose a position in any system. It needs a template (10003). */
PELORUS_API void ShapeFile_SelectByIsInside(PelorusShapeFile* file, PelorusPosition* position);

/* Whether the index of the records is there. The first selection reads it from the file with the extension
 * ".ShapeCache", or else scans the .shp. */
PELORUS_API PelorusBool ShapeFile_IsCacheInitialized(PelorusShapeFile* file);

/* Saves an index that was made by scanning as the ".ShapeCache" file. It reports no failure. */
PELORUS_API void ShapeFile_WriteCache(PelorusShapeFile* file);

/* Appends a record with the ShapeID for its number. After a failure, such as a full disk (10010), the files are as
 * they were. No .dbf is written. */
PELORUS_API void ShapeFile_Write(PelorusShapeFile* file, PelorusShape* shape);

/* Writes the template as the .prj. */
PELORUS_API void ShapeFile_WriteProjection(PelorusShapeFile* file);

/* ---- DataField: one attribute value ---- */

/* The type of a field. */
enum {
  PELORUS_FIELD_NONE = 0,
  PELORUS_FIELD_CHARACTER = 1,
  PELORUS_FIELD_NUMBER = 2,
  PELORUS_FIELD_LOGICAL = 3,
  PELORUS_FIELD_DATE = 4
};

/* The letter in a logical field. */
enum {
  PELORUS_LOGICAL_NONE = 0,
  PELORUS_LOGICAL_YES = 1,
  PELORUS_LOGICAL_NO = 2,
  PELORUS_LOGICAL_TRUE = 3,
  PELORUS_LOGICAL_FALSE = 4
};

/* A new field of no type; NULL when memory runs out. */
PELORUS_API PelorusDataField* DataField_New(void);

/* Drops one reference. */
PELORUS_API void DataField_Delete(PelorusDataField* field);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* DataField_GetErrHandle(PelorusDataField* field);

/* A PELORUS_FIELD_ code: that of the last setter. A field has a value of each type, and a setter leaves the others. */
PELORUS_API int32_t DataField_GetFieldType(PelorusDataField* field);

/* The text. One from a table keeps its blanks, and has a unit for each byte. */
PELORUS_API void DataField_GetStrField(PelorusDataField* field, BSTR* text);
PELORUS_API void DataField_SetStrField(PelorusDataField* field, const char16_t* text);

/* The number. One from a table is read as decimal text, as C's atof reads it: "nan", "inf" and "infinity", in any case
 * and with a sign, are NaN and the infinities, and a blank or asterisk field is 0. Unlike all other doubles, it is set
 * by value. */
PELORUS_API void DataField_GetNumberField(PelorusDataField* field, double* number);
PELORUS_API void DataField_SetNumberField(PelorusDataField* field, double number);

/* A PELORUS_LOGICAL_ code, which is not checked. */
PELORUS_API int32_t DataField_GetLogicalField(PelorusDataField* field);
PELORUS_API void DataField_SetLogicalField(PelorusDataField* field, int32_t logical);

/* The date, which is not checked; all 0 if there is none. */
PELORUS_API void DataField_GetDateField(PelorusDataField* field, int32_t* year, int32_t* month, int32_t* day);
PELORUS_API void DataField_SetDateField(PelorusDataField* field, int32_t year, int32_t month, int32_t day);

/* ---- DataRecord: one row of attributes ---- */

/* A new record without fields or columns; NULL when memory runs out. */
PELORUS_API PelorusDataRecord* DataRecord_New(void);

/* Drops one reference. */
PELORUS_API void DataRecord_Delete(PelorusDataRecord* record);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* DataRecord_GetErrHandle(PelorusDataRecord* record);

/* The number of fields. */
PELORUS_API int32_t DataRecord_GetCount(PelorusDataRecord* record);

/* The field itself, counted from 1; NULL and 10004 out of range, but no error while the record has no fields. */
PELORUS_API PelorusDataField* DataRecord_GetFieldByIndex(PelorusDataRecord* record, int32_t index);

/* Appends a field. The caller keeps its own reference. */
PELORUS_API void DataRecord_AddField(PelorusDataRecord* record, PelorusDataField* field);

/* The name of a column, counted from 1; empty and 10004 out of range, but no error while there are no columns. */
PELORUS_API void DataRecord_GetColumnNameByIndex(PelorusDataRecord* record, int32_t index, BSTR* name);

/* Appends a column to the record's header, which all records of one file share. */
PELORUS_API void DataRecord_AddColumn(PelorusDataRecord* record, const char16_t* name);

/* Makes the record share a table's header. Anything else, and NULL, gives 10003. */
PELORUS_API void DataRecord_SetHeader(PelorusDataRecord* record, PelorusObject* header);

#endif /* PELORUS_SHAPES_H */
