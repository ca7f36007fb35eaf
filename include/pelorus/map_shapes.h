/* Shapes and shapefiles on a map, and their labels.
 *
 * They may be in any datum or grid, and are converted into the map's as they are drawn. What map_objects.h says of
 * positions, pens and brushes holds here too.
 *
 * An ordinary .prj file has no datum shift, so its shapes draw only on a map of that very datum; on any other they give
 * error 10003. Call ShapeFile_SetDatumGridTemplate first to say which datum it is.
 */
#ifndef PELORUS_MAP_SHAPES_H
#define PELORUS_MAP_SHAPES_H

#include "pelorus/map_objects.h"
#include "pelorus/types.h"

/* ---- MapShape: one shape, from Viewer_NewMapShape ---- */

/* Drops one reference. */
PELORUS_API void MapShape_Delete(PelorusMapShape* map_shape);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* MapShape_GetErrHandle(PelorusMapShape* map_shape);

/* The ID by which Viewer_GetByID finds the map shape. */
PELORUS_API int32_t MapShape_GetID(PelorusMapShape* map_shape);
PELORUS_API void MapShape_SetID(PelorusMapShape* map_shape, int32_t id);

/* The shape itself: a change to it shows at the next update. */
PELORUS_API PelorusShape* MapShape_GetShape(PelorusMapShape* map_shape);

/* The outline and the fill: at first black, and transparent. With a transparent brush the parts are open lines, and a
 * pen of width 0 draws none. NULL is refused with error 10003. */
PELORUS_API PelorusPen* MapShape_GetBorder(PelorusMapShape* map_shape);
PELORUS_API void MapShape_SetBorder(PelorusMapShape* map_shape, PelorusPen* pen);
PELORUS_API PelorusBrush* MapShape_GetBackground(PelorusMapShape* map_shape);
PELORUS_API void MapShape_SetBackground(PelorusMapShape* map_shape, PelorusBrush* brush);

/* Where the shape's (0, 0) lies, or NULL. A pixel shape needs one, and a shape in another system than the map's can
 * have none: error 10035. Without a map nothing is kept. */
PELORUS_API PelorusPosition* MapShape_GetPosition(PelorusMapShape* map_shape);
PELORUS_API void MapShape_SetPosition(PelorusMapShape* map_shape, PelorusPosition* position);

/* Pixels to the right and down from the position. They have no effect without one. */
PELORUS_API int32_t MapShape_GetOffsetX(PelorusMapShape* map_shape);
PELORUS_API void MapShape_SetOffsetX(PelorusMapShape* map_shape, int32_t pixels);
PELORUS_API int32_t MapShape_GetOffsetY(PelorusMapShape* map_shape);
PELORUS_API void MapShape_SetOffsetY(PelorusMapShape* map_shape, int32_t pixels);

/* PELORUS_ALIGN_ codes, as for a label. They are kept, but do not move the shape. */
PELORUS_API int32_t MapShape_GetAlignX(PelorusMapShape* map_shape);
PELORUS_API void MapShape_SetAlignX(PelorusMapShape* map_shape, int32_t align);
PELORUS_API int32_t MapShape_GetAlignY(PelorusMapShape* map_shape);
PELORUS_API void MapShape_SetAlignY(PelorusMapShape* map_shape, int32_t align);

/* What is drawn at the node with this NodeID, or NULL; `type` is its PELORUS_OBJECT_ code. It loses its own position,
 * and a line is refused with error 10003. A second object for a node waits behind the first, which NULL removes. */
PELORUS_API PelorusMapObject* MapShape_GetNodeObject(PelorusMapShape* map_shape, int32_t node_id, int32_t* type);
PELORUS_API void MapShape_SetNodeObject(PelorusMapShape* map_shape, int32_t node_id, PelorusMapObject* object,
                                        int32_t type);

/* The same for all nodes that have no object of their own. After editing it, set it again. */
PELORUS_API PelorusMapObject* MapShape_GetNodeTemplate(PelorusMapShape* map_shape, int32_t* type);
PELORUS_API void MapShape_SetNodeTemplate(PelorusMapShape* map_shape, PelorusMapObject* object, int32_t type);

/* ---- MapShapeFile: a whole shapefile, from Viewer_NewMapShapeFile ---- */

/* Drops one reference. */
PELORUS_API void MapShapeFile_Delete(PelorusMapShapeFile* map_file);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* MapShapeFile_GetErrHandle(PelorusMapShapeFile* map_file);

/* The ID by which Viewer_GetByID finds the map shape file. */
PELORUS_API int32_t MapShapeFile_GetID(PelorusMapShapeFile* map_file);
PELORUS_API void MapShapeFile_SetID(PelorusMapShapeFile* map_file, int32_t id);

/* NULL once the viewer is closed. Drawing takes over the selection and the cursor of this file, on another thread.
 * Map shape files that share one file take turns to draw it. To read the file as well, or to let several viewers draw
 * it at the same time, give each map shape file its own ShapeFile_Copy. The copy reads its own .prj, so a template
 * that the application set on this file must be set on the copy again. */
PELORUS_API PelorusShapeFile* MapShapeFile_GetShapeFile(PelorusMapShapeFile* map_file);

/* The outline and the fill of all shapes. Polygons start out blue with a black outline, and lines black. NULL is
 * refused with error 10003. */
PELORUS_API PelorusPen* MapShapeFile_GetBorder(PelorusMapShapeFile* map_file);
PELORUS_API void MapShapeFile_SetBorder(PelorusMapShapeFile* map_file, PelorusPen* pen);
PELORUS_API PelorusBrush* MapShapeFile_GetBackground(PelorusMapShapeFile* map_file);
PELORUS_API void MapShapeFile_SetBackground(PelorusMapShapeFile* map_file, PelorusBrush* brush);

/* Shapes and details no larger than this many pixels are left out; at first 0. With -1 every shape is read whole, and
 * less is refused with error 10003. The getter returns its argument. */
PELORUS_API double* MapShapeFile_GetResolution(PelorusMapShapeFile* map_file, double* pixels);
PELORUS_API void MapShapeFile_SetResolution(PelorusMapShapeFile* map_file, const double* pixels);

/* What is drawn at every node, with its PELORUS_OBJECT_ code: at first a dot for points, and otherwise NULL. Anything
 * but an ellipse, an icon or a label is refused with error 10003. After editing it, set it again. */
PELORUS_API PelorusMapObject* MapShapeFile_GetNodeTemplate(PelorusMapShapeFile* map_file, int32_t* type);
PELORUS_API void MapShapeFile_SetNodeTemplate(PelorusMapShapeFile* map_file, PelorusMapObject* object, int32_t type);

/* How labels look, and which column has their text. NULL is refused with error 10003. */
PELORUS_API PelorusLabelTemplate* MapShapeFile_GetLabelTemplate(PelorusMapShapeFile* map_file);
PELORUS_API void MapShapeFile_SetLabelTemplate(PelorusMapShapeFile* map_file, PelorusLabelTemplate* label_template);

/* Off at first. A label stands in the middle of its shape's box. Where that is taken it moves toward the middle of
 * the file, and it is left out if it finds no room. */
PELORUS_API PelorusBool MapShapeFile_GetShowLabels(PelorusMapShapeFile* map_file);
PELORUS_API void MapShapeFile_SetShowLabels(PelorusMapShapeFile* map_file, PelorusBool show);

/* ---- LabelTemplate: the settings for the labels of a map shape file ---- */

/* A new template; NULL when memory runs out. */
PELORUS_API PelorusLabelTemplate* LabelTemplate_New(void);

/* Drops one reference. */
PELORUS_API void LabelTemplate_Delete(PelorusLabelTemplate* label_template);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* LabelTemplate_GetErrHandle(PelorusLabelTemplate* label_template);

/* The column of the attribute table that has the text, from 1, which it is at first. A wrong one gives no labels. */
PELORUS_API int32_t LabelTemplate_GetColumnIndex(PelorusLabelTemplate* label_template);
PELORUS_API void LabelTemplate_SetColumnIndex(PelorusLabelTemplate* label_template, int32_t index);

/* The frame, the background and the text: at first black, white, and 10 points in black. NULL is refused with error
 * 10003. After editing one of them, set it again. */
PELORUS_API PelorusPen* LabelTemplate_GetBorder(PelorusLabelTemplate* label_template);
PELORUS_API void LabelTemplate_SetBorder(PelorusLabelTemplate* label_template, PelorusPen* pen);
PELORUS_API PelorusBrush* LabelTemplate_GetBackground(PelorusLabelTemplate* label_template);
PELORUS_API void LabelTemplate_SetBackground(PelorusLabelTemplate* label_template, PelorusBrush* brush);
PELORUS_API PelorusTextFont* LabelTemplate_GetTextFont(PelorusLabelTemplate* label_template);
PELORUS_API void LabelTemplate_SetTextFont(PelorusLabelTemplate* label_template, PelorusTextFont* font);

/* Whether labels have no frame and no background, as at first. Drawing copies this into the template's brush. This
 * getter and the next two give back the byte that was set. */
PELORUS_API PelorusBool LabelTemplate_GetTransparency(PelorusLabelTemplate* label_template);
PELORUS_API void LabelTemplate_SetTransparency(PelorusLabelTemplate* label_template, PelorusBool transparent);

/* Whether labels may overlap; at first not. */
PELORUS_API PelorusBool LabelTemplate_GetOverlapping(PelorusLabelTemplate* label_template);
PELORUS_API void LabelTemplate_SetOverlapping(PelorusLabelTemplate* label_template, PelorusBool allowed);

/* Whether a text may show more than once, in any case of letters; at first not. */
PELORUS_API PelorusBool LabelTemplate_GetDuplicates(PelorusLabelTemplate* label_template);
PELORUS_API void LabelTemplate_SetDuplicates(PelorusLabelTemplate* label_template, PelorusBool allowed);

#endif /* PELORUS_MAP_SHAPES_H */
